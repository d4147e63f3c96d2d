#pragma once
// Whether anything receives debugger output: a debugger attached to this
// process, or a system-wide monitor (the DBWIN buffer). Long runs of trace
// lines are skipped when nothing does; each line would otherwise cost an
// exception dispatch and a look-up of the monitor for no reader.

bool IsDebugOutputWatched();
