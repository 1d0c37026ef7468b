#pragma once
// The client ended from outside: SIGTERM, SIGHUP, or the desktop session closing. A running
// test is kept in the journal and the client leaves without asking, to resume at the next
// sign-in; a question box would only hold up a shutdown that does not wait for it.

class MainWindow;

// Installs the handlers for the lifetime of the application object.
void leaveOnTermination(MainWindow &window);
