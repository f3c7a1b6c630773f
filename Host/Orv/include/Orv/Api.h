#pragma once

// Everything that crosses a module boundary (functions, classes whose type_info must be shared such as
// exceptions and interfaces) is marked with ORV_API so that it keeps default visibility when a module
// builds with -fvisibility=hidden.
#define ORV_API __attribute__((visibility("default")))
#define ORV_INTERFACE __attribute__((visibility("default")))
