// The document images and value describer of the typed and syntax tests, shared rather than copied.
#include "../Syntax/SyntaxTesting.cpp"
#include "../Typed/TypedTesting.cpp"
