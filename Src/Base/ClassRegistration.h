#pragma once

#include "Orv/Registrars.h"

// The library's static initialisers run in this order, lowest first, and are destroyed in the reverse
// order (message and error identifiers are constant-initialised and exist before all of them):
// PDF name tables, then every class registration, then the load hook, then the resource module and
// the version check. Initialisers without a priority (utilities, writers) run after all of them.
#define PAGEWRIGHT_INIT_NAMES 1002
#define PAGEWRIGHT_INIT_REGISTRARS 1003
#define PAGEWRIGHT_INIT_LOAD_HOOK 1004
#define PAGEWRIGHT_INIT_RESOURCES 1005

#define PAGEWRIGHT_CONCAT2_(a, b) a##b
#define PAGEWRIGHT_CONCAT_(a, b) PAGEWRIGHT_CONCAT2_(a, b)

// Registers Class under its dotted name (a wide string literal) while the library is loaded: every
// request creates a new object. Write one per class, at namespace scope in the class's source file;
// the module test finds the registrations by this form.
#define PAGEWRIGHT_REGISTER_CLASS(Class, name)                                                               \
    static const ::Orv::CClassRegistrar<Class> PAGEWRIGHT_CONCAT_(pagewrightRegistrar_, __LINE__)            \
        __attribute__((init_priority(PAGEWRIGHT_INIT_REGISTRARS))) (name)

// The same for a class with one instance per process, created at the first request.
#define PAGEWRIGHT_REGISTER_SINGLETON(Class, name)                                                           \
    static const ::Orv::CSingletonClassRegistrar<Class> PAGEWRIGHT_CONCAT_(pagewrightRegistrar_, __LINE__)   \
        __attribute__((init_priority(PAGEWRIGHT_INIT_REGISTRARS))) (name)
