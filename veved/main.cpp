/*
 * Builds the application from the command line and returns the exit code of its run.
 */
#include "VevedApp.h"

int main(int argc, char **argv)
{
    veved::CVevedApp app(argc, argv);
    return app.Ausfuehren();
}
