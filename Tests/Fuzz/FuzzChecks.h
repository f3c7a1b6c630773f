#pragma once

// The end every fuzz target shares: what an exception of a run means. A check failure is damage found and
// reported; any other exception, like a broken promise of the code run, is a fault that stops the run.

#include "Orv/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace FuzzChecks
{

// Stops the run as a fault, saying what went wrong (and the exception's text, when one is given).
[[noreturn]] inline void Fault(const std::string& what, Orv::CException* e = nullptr)
{
    if (e != nullptr)
        std::fprintf(stderr, "%s: %ls\n", what.c_str(), e->GetMessageText().c_str());
    else
        std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

// Runs the step; a check failure ends it as reported damage, other exceptions go on to the caller.
template <class F>
void Tolerate(F&& step)
{
    try
    {
        step();
    }
    catch (Orv::CCheckException* e)
    {
        e->Delete();
    }
}

// Runs the step; every exception is a fault (the step reports damage in other ways, or none is possible).
template <class F>
void RunStrictly(F&& step)
{
    try
    {
        step();
    }
    catch (Orv::CException* e)
    {
        Fault("unexpected exception", e);
    }
}

// Runs the step; a check failure ends it as reported damage, any other exception is a fault.
template <class F>
void Run(F&& step)
{
    RunStrictly([&] { Tolerate(step); });
}

} // namespace FuzzChecks
