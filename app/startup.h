#ifndef STARTUP_H
#define STARTUP_H

/// The program from start to end: identity, start-up configuration, the "-d" switch, the
/// application object, log format, icon, user settings folder, style sheet, then the main
/// window and its event loop. Returns the loop's exit code once the window is destroyed.
int applicationMain(int& argc, char** argv);

/// Applies the start-up configuration's version text, software rendering and widget style.
/// Runs before the application object exists: both of the latter must be set by then.
void applyApplicationConfig();

#endif
