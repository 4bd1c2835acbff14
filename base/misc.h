#pragma once
#include <QString>
#include <QUrl>

#include <functional>

// Hands a web address, a mail link or a file to the desktop, which opens it
// with its default application. No shell is involved: the target cannot run
// a command. The result is not reported.
class TMisc {
public:
    // Callers enclose file paths and mail links in double quotes; one pair of
    // enclosing quotes is removed.
    static void Open(const QString& target);

    // What the desktop receives for a target.
    static QUrl urlFor(const QString& target);

    // Test seam: the opener receives the target as callers passed it.
    static void setOpenerForTests(std::function<void(const QString&)> opener);
};
