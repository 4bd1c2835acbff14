#pragma once
#include <QByteArray>
#include <QString>

// The name by which a reader that takes only a path (QSettings) reaches a
// file or folder that this process holds open: /proc/self/fd/N. Nobody
// else can put anything at that name. Not every system has it (a minimal
// container runs without /proc); there, and wherever the name does not lead
// to the open file, there is none.
namespace DescriptorPath {
// Empty where there is none.
QString of(int fd);

// Test seam: the folder that stands for /proc/self/fd/, with its slash.
void setPrefixForTests(const QByteArray& prefix);
}
