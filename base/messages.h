#pragma once
#include <QList>
#include <QString>

class QWidget;

// Every message the program shows goes through here, so that tests can answer
// and read them instead of a person.
namespace Messages {

enum class Kind { Warning, Notice, Error, Question, Plain };

// Typed dialogs show OK and Cancel; their answer is not used.
void warning(QWidget* parent, const QString& text);
void notice(QWidget* parent, const QString& text);
void error(QWidget* parent, const QString& text);
// Yes and No; true on Yes.
bool question(QWidget* parent, const QString& text);
// The plain box with one OK button.
void plain(QWidget* parent, const QString& text);

// The two sentences of a message, joined by LF CR LF CR.
QString joinSentences(const QString& first, const QString& second);

struct Shown {
    Kind kind;
    QString text;
};

// Test seam: while recording, nothing is shown; each message is kept and
// questions take the next answer (Yes unless told otherwise).
void startRecording();
void stopRecording();
void setNextAnswer(bool yes);
QList<Shown> shown();
void clearShown();
}
