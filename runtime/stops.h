// A stop from outside (a signal, a closed console): the files the process
// removes before it dies of one, and the stops it holds back.
#pragma once

namespace rt {

// The file the process removes when it is stopped from outside (SIGINT,
// SIGTERM, SIGHUP; on Windows Ctrl+C, Ctrl+Break, a closed console)
// before it dies of that; null for none.  The text must stay until it is
// taken back.  A stop the process was started to ignore stays ignored.
void sys_remove_on_stop(const char* path);

// The run's own files and folders, each named here as it is made (just
// before, where its name is the run's alone): a stop from outside (SIGINT,
// SIGTERM, SIGHUP) ends the program sys_run is running, with its group,
// and removes them, the last named first, a folder only where it is empty
// by then, before the process dies of the stop.  0, or ENOMEM where there
// is no more room for names.
int sys_note_made(const char* path);
// None of them is removed at a stop from here on.
void sys_forget_made();
// Stops from outside held back from here to the end of the process: what
// follows is not to be cut apart by one.  SIGKILL cannot be held.
void sys_hold_stops();

}  // namespace rt
