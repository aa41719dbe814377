#pragma once

// Deletes the copy constructor and the copy assignment of the class it stands in (which also
// leaves the class without the implicit move operations).
#define VK_NO_COPY(Class)                                                                                              \
    Class(const Class&) = delete;                                                                                      \
    Class& operator=(const Class&) = delete
