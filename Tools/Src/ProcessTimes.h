#pragma once

// Processor times in milliseconds of a process or thread (kernel plus user).
int CalibrateTimeStampCounter(int);
int GetProcessTickCount(void* process);
int GetThreadTickCount(void* thread);
// Also the time since the process started.
void GetProcessTickCounts(int& kernel, int& user, int& elapsed, void* process);
