#pragma once
#include "common/records/record.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QListWidget;
class QWidget;
class Record;
class TfrmGuida;
struct RecordSchema;

namespace TestSupport {
// Every test seam back to what a normal run has (each seam registers itself
// with TestSeams): the program folder and today's date, the messages (not
// recorded, none kept, no answer queued), the print output, dialog, preview
// and time, the shell opener, the file dialog, the search's parts, the
// windows' memory, the program's request to end, the file-system faults.
// Every test program calls it in its cleanup(); a seam that a test needs is
// set in init() or in the test itself.
void resetSeams();

// A fresh program folder for one test, holding nothing.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path(const QString& name = QString()) const;
    // The first-access store, as the installation lays it out.
    void installStore() const;

private:
    QTemporaryDir dir_;
};

// Runs the action on the next modal dialog once it is up (a dialog opened by
// the code under test), then returns. With `over`, on the next one that a
// modal dialog opens over it (a message over a check dialog).
void onNextModal(std::function<void(QWidget*)> action, QWidget* over = nullptr);

// A one-record print or preview from its editor: presses the editor's tool,
// then the dialog's "btnStampa". What opened, for the test to check.
struct OpenedDialog {
    QString name;
    QString title;
};
OpenedDialog printThrough(QWidget* tool);

// The help window that an action opens (a press of the tool), read, then
// closed with "Chiudi"; `whileShown` acts on it before it closes. Another
// window opened instead is closed, and the test fails.
struct OpenedHelp {
    QWidget* owner = nullptr;
    QString title;
    QString text;     // as the memo shows it
    int scroll = -1;  // where the memo's scroll bar stands
};
OpenedHelp helpThrough(const std::function<void()>& open, const std::function<void(TfrmGuida*)>& whileShown = {});
OpenedHelp helpThrough(QWidget* tool);

// Record n (from 1) of an archive file, read as the program reads it.
Record readRecord(const QString& path, const RecordSchema& schema, qint64 n);

// Some fields of a record by name, the others left empty.
using Fields = QList<QPair<const char*, QString>>;
Record makeRecord(const RecordSchema& schema, const Fields& fields);
// A timetable scheme with the fields of its finder's line: name, period,
// site and notes.
Record timetable(const QString& nome, const QString& periodo = QString(), const QString& sede = QString(),
                 const QString& note = QString());
// Appends the records, or one record per entry, to an archive, created when
// missing.
void appendRecords(const QString& path, const RecordSchema& schema, const QList<Record>& records);
void appendRecords(const QString& path, const RecordSchema& schema, const QList<Fields>& records);

// Hides every long-lived window (Startup::longLivedWindows), so that the
// next test starts with none on screen.
void hideLongLivedWindows();

// Opens a year's daily or weekly register through the year menu, as a user
// does, and waits until its editor is the active window.
void openYear(const QString& year, bool weekly);

// Picks a line of a list as a user does: a click, then a double-click.
void doubleClickRow(QListWidget* list, int row);

// Types a text key by key, as QTest::keyClicks does, for any characters
// (keyClicks takes only ASCII).
void typeText(QWidget* widget, const QString& text);

// The mouse enters the widget (what a status line listens to).
void hover(QWidget* widget);
// The mouse moves to a point of the widget (its centre unless told), as the
// window system reports it: the move reaches the widget under the pointer
// and, when that one ignores it, the widgets behind it. The window must be shown.
void moveMouse(QWidget* widget, QPoint at = QPoint(-1, -1));

// How many records an archive file holds.
qint64 recordCount(const QString& path, const RecordSchema& schema);

// Writes a fixed-text field by hand into a record image: the length byte
// (the text's, unless given), then the bytes.
void putField(QByteArray& image, int offset, const QByteArray& text, int length = -1);

// What poppler's tools read in a PDF file.
struct PdfInfo {
    int pages = 0;
    QSizeF size;  // points, of the first page
};
bool havePoppler();
PdfInfo pdfInfo(const QString& path);
// The text of one page (or of all when page is 0), as a reader would copy it.
QString pdfText(const QString& path, int page = 0);
// Where the first word equal to `word` lies on the first page, in points
// from the page's top-left corner; empty when no word is.
QRectF pdfWordBox(const QString& path, const QString& word);

QString readAll(const QString& path);
QByteArray readBytes(const QString& path);

// Sets the times of the file, or of a link itself, to `minutes` ago.
bool makeOld(const QString& path, int minutes);

// True when the process may be denied file access (not so for root).
bool permissionsApply();

// The program that stands for another workstation (common/archive_helper.cpp).
// For the system's administrator, who runs it as other users too, a copy in
// a temporary folder that every user may run it from but none may list:
// they may not reach the build folder (a checkout in root's home).
QString archiveHelper();

// A file of the given size that takes no room on the disk; false where the
// file system cannot hold it.
bool sparseFile(const QString& path, qint64 size);
// Where a file is expected, a FIFO (kind "fifo") or a folder ("folder");
// any other kind makes nothing. False where it could not be made.
bool notAFile(const QString& path, const QString& kind);

// More records than an int counts: 2^31 + 1.
constexpr qint64 kHugeCount = (qint64(1) << 31) + 1;

// While it lives, the system's temporary folder (TMPDIR) is the given path.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& path);
    ~TemporaryFolderAt();
    TemporaryFolderAt(const TemporaryFolderAt&) = delete;
    TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

private:
    QByteArray before_;
};

// A full disk without root: while it lives, no file this process writes
// grows beyond `bytes` (RLIMIT_FSIZE). The write that would is refused, and
// the process is sent SIGXFSZ, which ends it unless it ignores the signal as
// the program does (Desktop::setUp).
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long before_;
};
}
