#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Record;
struct RecordSchema;
struct ListDescription;

// What the benchmarks share: a timetable archive of made-up schemes, the
// plain reads and writes they are held against, timing and memory figures.
namespace Bench {

// An archive of n records, each filled by fill (k from 1), written in large
// blocks over whatever the path held.
void writeRecords(const QString& path, const RecordSchema& schema, int n,
                  const std::function<void(Record&, int k)>& fill);

// n schemes with varied words; the same n gives the same bytes.
void writeArchive(const QString& path, int n);

// Reads the file's bytes start to end in 1 MiB blocks; the sum keeps the
// reading honest.
quint64 plainRead(const QString& path);

// Writes the bytes to the path without asking for them to reach the disk.
void plainWrite(const QString& path, const QByteArray& bytes);
// Writes the bytes beside the path, syncs their data and renames them over it:
// what a safe replacement of a file costs at least.
void durableWrite(const QString& path, const QByteArray& bytes);

double median(std::vector<double> values);
double elapsedMs(const std::function<void()>& work);

// One list search, timed with the freeing of the lines it listed, as a
// list's next search frees them: on every core (at most eight threads), or
// on the calling thread alone. listed: how many lines it listed.
double timedSearch(const ListDescription& list, const QStringList& criteria, bool oneThread, int& listed);

// The process's resident memory now and at its peak, in MiB; the peak can
// be started again from now.
double rssMiB();
double peakRssMiB();
void resetPeakRss();
}
