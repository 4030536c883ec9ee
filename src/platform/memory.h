#pragma once
// Handing freed memory back to the system: a save builds large transient texts, and the allocator would keep
// their pages for the rest of the session.
namespace platform {

// Returns the free pages the allocator holds to the system where the C library can; elsewhere nothing.
void release_free_memory();

}  // namespace platform
