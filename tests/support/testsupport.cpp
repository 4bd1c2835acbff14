#include "support/testsupport.h"

#include "app/menu_registro.h"
#include "app/password_store.h"
#include "app/windows.h"
#include "base/program.h"
#include "base/test_seams.h"
#include "common/help/guida.h"
#include "common/records/archive_file.h"
#include "common/records/record.h"
#include "daily/turni.h"
#include "timetables/orari_record.h"
#include "weekly/settimanale.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

void resetSeams() { TestSeams::resetAll(); }

ProgramFolder::ProgramFolder() { Program::setFolderForTests(dir_.path()); }

ProgramFolder::~ProgramFolder()
{
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Program::setFolderForTests(QString());
}

QString ProgramFolder::path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }

void ProgramFolder::installStore() const
{
    PasswordStore::writeTo(path(QStringLiteral("unins000.dll")), QStringLiteral("BRAVOMELOGRANO"));
}

namespace {
// The waits for a dialog that has not come: a test that ends without its
// dialog leaves none for the next test, whose dialog it would take with
// references to the ended test's variables.
QList<QPointer<QTimer>>& pendingWaits()
{
    static QList<QPointer<QTimer>> waits;
    return waits;
}
const TestSeams::Reset dropPendingWaits([] {
    for (const QPointer<QTimer>& wait : std::as_const(pendingWaits()))
        delete wait.data();
    pendingWaits().clear();
});
}

void onNextModal(std::function<void(QWidget*)> action, QWidget* over)
{
    auto* timer = new QTimer;
    pendingWaits() << timer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action), over = QPointer<QWidget>(over)] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != over) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

Record readRecord(const QString& path, const RecordSchema& schema, qint64 n)
{
    ArchiveFile file(path, schema.size());
    Record r(schema);
    file.readAt(n, r.bytes());
    return r;
}

Record makeRecord(const RecordSchema& schema, const Fields& fields)
{
    Record r(schema);
    for (const auto& [name, text] : fields)
        r.setText(name, text);
    return r;
}

Record timetable(const QString& nome, const QString& periodo, const QString& sede, const QString& note)
{
    return makeRecord(TSchedaOrario, {{"Nome", nome}, {"Periodo", periodo}, {"Sede", sede}, {"Annotazioni", note}});
}

void appendRecords(const QString& path, const RecordSchema& schema, const QList<Record>& records)
{
    ArchiveFile file(path, schema.size());
    for (const Record& r : records)
        file.append(r.bytes());
    file.close();
}

void appendRecords(const QString& path, const RecordSchema& schema, const QList<Fields>& records)
{
    QList<Record> made;
    for (const Fields& fields : records)
        made.append(makeRecord(schema, fields));
    appendRecords(path, schema, made);
}

void hideLongLivedWindows()
{
    for (QWidget* w : Startup::longLivedWindows())
        w->hide();
}

void openYear(const QString& year, bool weekly)
{
    QLineEdit* edit = weekly ? frmMenuRegistro->txtAnnoSet : frmMenuRegistro->txtAnnoFatture;
    QWidget* editor = weekly ? static_cast<QWidget*>(frmSettimanale) : static_cast<QWidget*>(frmTurni);
    frmMenuRegistro->show();
    edit->selectAll();
    QTest::keyClicks(edit, year);
    QTest::mouseClick(weekly ? frmMenuRegistro->btnApriAnnoSet : frmMenuRegistro->btnApriFatture, Qt::LeftButton);
    QVERIFY(editor->isVisible());
    QCoreApplication::processEvents();  // the year menu's hiding first
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
}

void doubleClickRow(QListWidget* list, int row)
{
    const QPoint at(20, list->visualItemRect(list->item(row)).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

OpenedDialog printThrough(QWidget* tool)
{
    OpenedDialog opened;
    onNextModal([&opened](QWidget* dialog) {
        opened = {dialog->objectName(), dialog->windowTitle()};
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnStampa")), Qt::LeftButton);
    });
    QTest::mouseClick(tool, Qt::LeftButton);
    return opened;
}

OpenedHelp helpThrough(const std::function<void()>& open, const std::function<void(TfrmGuida*)>& whileShown)
{
    OpenedHelp opened;
    onNextModal([&opened, &whileShown](QWidget* w) {
        auto* guida = qobject_cast<TfrmGuida*>(w);
        if (!guida)
            w->close();
        QVERIFY2(guida, qPrintable(w->objectName() + QStringLiteral(" opened instead of the help window")));
        opened = {guida->parentWidget(), guida->lblTitolo->text(), guida->txtGuida->toPlainText(),
                  guida->txtGuida->verticalScrollBar()->value()};
        if (whileShown)
            whileShown(guida);
        QTest::mouseClick(guida->btnChiudi, Qt::LeftButton);
    });
    open();
    return opened;
}

OpenedHelp helpThrough(QWidget* tool)
{
    return helpThrough([tool] { QTest::mouseClick(tool, Qt::LeftButton); });
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

void hover(QWidget* widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent enter(centre, widget->mapTo(widget->window(), centre), widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
}

void moveMouse(QWidget* widget, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, at));
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString readAll(const QString& path) { return QString::fromUtf8(readBytes(path)); }

namespace {
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
}

qint64 recordCount(const QString& path, const RecordSchema& schema) { return ArchiveFile(path, schema.size()).count(); }

void putField(QByteArray& image, int offset, const QByteArray& text, int length)
{
    image[offset] = static_cast<char>(length < 0 ? text.size() : length);
    image.replace(offset + 1, text.size(), text);
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

PdfInfo pdfInfo(const QString& path)
{
    PdfInfo info;
    const QString out = run(QStringLiteral("pdfinfo"), {path});
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(out);
    if (size.hasMatch())
        info.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

QString pdfText(const QString& path, int page)
{
    QStringList args{QStringLiteral("-layout")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return run(QStringLiteral("pdftotext"), args << path << QStringLiteral("-"));
}

QRectF pdfWordBox(const QString& path, const QString& word)
{
    const QString out =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    const QRegularExpression box(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const auto& m : box.globalMatch(out))
        if (m.captured(5) == word.toHtmlEscaped())
            return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    return QRectF();
}

bool makeOld(const QString& path, int minutes)
{
    struct timespec times[2] = {};
    times[0].tv_sec = times[1].tv_sec = ::time(nullptr) - time_t(minutes) * 60;
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

bool permissionsApply() { return geteuid() != 0; }

QString archiveHelper()
{
    QString built = QStringLiteral(KALVENOR_BIN_DIR "/tests/archive_helper");
    if (permissionsApply())
        return built;
    static QTemporaryDir reachable(QDir::tempPath() + QStringLiteral("/kalvenor-helper-XXXXXX"));
    static const QString copy = [&built] {
        const QString path = reachable.filePath(QStringLiteral("archive_helper"));
        const QFile::Permissions runnable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const bool made = reachable.isValid() && QFile::setPermissions(reachable.path(), runnable)
                          && QFile::copy(built, path)
                          && QFile::setPermissions(path, runnable | QFile::ReadGroup | QFile::ReadOther);
        return made ? path : built;
    }();
    return copy;
}

bool sparseFile(const QString& path, qint64 size)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.resize(size);
}

bool notAFile(const QString& path, const QString& kind)
{
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    return true;
}

TemporaryFolderAt::TemporaryFolderAt(const QString& path) : before_(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(path));
}

TemporaryFolderAt::~TemporaryFolderAt()
{
    if (before_.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", before_);
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    before_ = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("cannot limit the file size");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(before_);
    setrlimit(RLIMIT_FSIZE, &limit);
}
}
