#ifndef STARTUP_H
#define STARTUP_H

class QApplication;

/// The program from start to end: identity, start-up configuration, the "-d" switch, the
/// application object, log format, icon, user settings folder, style sheet, then the main
/// window and its event loop. Returns the loop's exit code once the window is destroyed.
int applicationMain(int& argc, char** argv);

/// Everything the program sets before its application object exists: resources, identity, the
/// start-up configuration and the "-d" switch.
void prepareApplication(int argc, char** argv);

/// Everything the program sets on its new application object before the main window comes:
/// quitting with the last window, log format, icon, user settings folder and style sheet.
void setUpApplication(QApplication& application);

/// Shows the main window and runs the event loop until the program ends; returns the loop's
/// exit code once the window is destroyed. Needs the application object.
int runApplication();

/// Applies the start-up configuration's version text, software rendering and widget style.
/// Runs before the application object exists: both of the latter must be set by then.
void applyApplicationConfig();

#endif
