#include "base/messages.h"

#include "base/modal_dialog.h"
#include "base/test_seams.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QQueue>

namespace Messages {
namespace {
struct Recorder {
    bool on = false;
    QList<Shown> shown;
    QQueue<bool> answers;
};
Recorder& recorder()
{
    static Recorder r;
    return r;
}
const TestSeams::Reset resetRecorder(&stopRecording);

bool record(Kind kind, const QString& text)
{
    Recorder& r = recorder();
    if (!r.on)
        return false;
    r.shown.append({kind, text});
    return true;
}

void typed(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    ModalDialog<QMessageBox> box(icon, title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("Annulla"));
    box.exec();
}
}

void warning(QWidget* parent, const QString& text)
{
    if (!record(Kind::Warning, text))
        typed(parent, QMessageBox::Warning, QStringLiteral("Avviso"), text);
}

void notice(QWidget* parent, const QString& text)
{
    if (!record(Kind::Notice, text))
        typed(parent, QMessageBox::Information, QStringLiteral("Informazione"), text);
}

void error(QWidget* parent, const QString& text)
{
    if (!record(Kind::Error, text))
        typed(parent, QMessageBox::Critical, QStringLiteral("Errore"), text);
}

bool question(QWidget* parent, const QString& text)
{
    if (record(Kind::Question, text)) {
        Recorder& r = recorder();
        return r.answers.isEmpty() ? true : r.answers.dequeue();
    }
    ModalDialog<QMessageBox> box(QMessageBox::Question, QStringLiteral("Conferma"), text,
                                 QMessageBox::Yes | QMessageBox::No, parent);
    box->button(QMessageBox::Yes)->setText(QStringLiteral("Sì"));
    box->setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void plain(QWidget* parent, const QString& text)
{
    if (record(Kind::Plain, text))
        return;
    // As QMessageBox::information() builds it: OK, the default button.
    ModalDialog<QMessageBox> box(QMessageBox::Information, QStringLiteral("Kalvenor"), text, QMessageBox::Ok, parent);
    box->setDefaultButton(QMessageBox::Ok);
    box.exec();
}

QString joinSentences(const QString& first, const QString& second)
{
    return first + QStringLiteral("\n\r\n\r") + second;
}

void startRecording()
{
    recorder().on = true;
    clearShown();
}
void stopRecording()
{
    recorder().on = false;
    clearShown();
}
void setNextAnswer(bool yes) { recorder().answers.enqueue(yes); }
QList<Shown> shown() { return recorder().shown; }
void clearShown()
{
    recorder().shown.clear();
    recorder().answers.clear();
}
}
