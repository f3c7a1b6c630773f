// The helpers of the syntax, typed and reader tests, shared rather than copied.
#include "../Reader/ReaderTesting.cpp"
#include "../Syntax/SyntaxTesting.cpp"
#include "../Typed/TypedTesting.cpp"
