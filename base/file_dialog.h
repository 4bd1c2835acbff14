#pragma once
#include <QString>

class QWidget;

// The open-file dialog of the program, behind one replaceable function so that
// tests can answer it instead of a person.
namespace FileDialog {

struct Result {
    enum Status { Chosen, Cancelled, Failed };
    Status status = Cancelled;
    QString fileName;  // the full path, when Chosen
};

// Runs the dialog with a title and one filter entry such as
// "Tutti i file (*.*)", starting in a folder; a "*.*" pattern offers every
// file, also those without an extension.
Result openFileName(QWidget* parent, const QString& title, const QString& filter, const QString& folder);

// Test seams. Each queued answer serves one call, without a dialog; with the
// queue empty the real dialog runs.
void setNextFileNameForTests(const QString& fileName);
void setNextCancelForTests();
void setNextFailureForTests();
void clearForTests();
// The title, filter and starting folder of the last call.
QString lastTitle();
QString lastFilter();
QString lastFolder();
}
