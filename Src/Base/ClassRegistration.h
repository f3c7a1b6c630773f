#pragma once

// How the library's classes register under their names as it loads, and the order of its static initialisers.
// Every layer that offers a class by name uses it.

#include "Orv/Registrars.h"

#include <typeinfo>

// The library's static initialisers run in this order, lowest first, and are destroyed in the reverse
// order (message and error identifiers are constant-initialised and exist before all of them):
// PDF name tables, then the class registrations, then the load hook, then the resource module and
// the version check. Initialisers without a priority (utilities, writers) run after all of them.
#define PAGEWRIGHT_INIT_NAMES 1002
#define PAGEWRIGHT_INIT_REGISTRARS 1003
#define PAGEWRIGHT_INIT_LOAD_HOOK 1004
#define PAGEWRIGHT_INIT_RESOURCES 1005

#define PAGEWRIGHT_CONCAT2_(a, b) a##b
#define PAGEWRIGHT_CONCAT_(a, b) PAGEWRIGHT_CONCAT2_(a, b)

namespace Pagewright::Detail
{

// Defined beside the registrar of the class table (ClassRegistration.cpp): every unit that registers a
// class names it, so that a program linking such a unit from the static library gets the registrar too.
extern const char ClassTableAnchor;

} // namespace Pagewright::Detail

// A constant record of the class and a pointer to it in the section of the library's class table, which
// one registrar hands the registry while the library loads: no code runs for a class until it is first
// asked for.
#define PAGEWRIGHT_CLASS_RECORD_(Class, name, create)                                                        \
    static constinit const ::Orv::CClassRecord PAGEWRIGHT_CONCAT_(pagewrightClass_, __LINE__){               \
        name, &create<Class>, &typeid(Class)};                                                               \
    [[gnu::used, gnu::section("pagewright_classes")]] static constinit const ::Orv::CClassRecord* const      \
        PAGEWRIGHT_CONCAT_(pagewrightClassEntry_, __LINE__) =                                                \
            &PAGEWRIGHT_CONCAT_(pagewrightClass_, __LINE__);                                                 \
    [[gnu::used]] static constinit const char* const PAGEWRIGHT_CONCAT_(pagewrightClassAnchor_, __LINE__) =  \
        &::Pagewright::Detail::ClassTableAnchor

// Registers Class under its dotted name (a wide string literal) while the library is loaded: every
// request creates a new object. Write one per class, at namespace scope in the class's source file;
// the module test finds the registrations by this form.
#define PAGEWRIGHT_REGISTER_CLASS(Class, name) PAGEWRIGHT_CLASS_RECORD_(Class, name, ::Orv::CreateNew)

// The same for a class with one instance per process, created at the first request.
#define PAGEWRIGHT_REGISTER_SINGLETON(Class, name)                                                           \
    PAGEWRIGHT_CLASS_RECORD_(Class, name, ::Orv::CreateSingleton)
