#pragma once
#include <QByteArray>

#include <functional>

// Work cut into blocks that threads make ahead while the calling thread
// takes them in order: an export converts rows on every core while the file
// takes the rows before them, never more than a few blocks in memory.
namespace OrderedWork {

// make(block) runs on worker threads, each block at most a few blocks ahead
// of the one taken; take(block, bytes) runs on the calling thread in block
// order. take returning false stops the work there, and so does an
// exception in either, which is then thrown here. Returns false when take
// stopped it.
bool run(int blocks, const std::function<QByteArray(int block)>& make,
         const std::function<bool(int block, QByteArray& bytes)>& take);
// The blocks that a run holds at once at the most: those made ahead of the
// one being taken, and that one.
int mostHeld();
}
