// The value describer of the syntax tests, shared rather than copied.
#include "../Syntax/SyntaxTesting.cpp"
