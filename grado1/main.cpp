/*
 * Creates the application from the command line and returns its run result as the exit code.
 */
#include "FooApp.h"

int main(int argc, char **argv)
{
    grado1::CFooApp app(argc, argv);
    return app.Ausfuehren();
}
