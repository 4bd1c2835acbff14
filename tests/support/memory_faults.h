#pragma once

// The allocation fault: a test program linked with this library replaces
// operator new and delete, so that one allocation can be refused. Linked
// only where that is tested: a program's own operator new hides new/delete
// mismatches from AddressSanitizer.
namespace Faults {
// After `started` more threads, the next allocation (operator new) on the
// thread that started them fails with std::bad_alloc, as when memory runs
// out; -1: allocations work.
void refuseMemoryAfterThreads(int started);
int refusedAllocations();  // since it was armed
}
