/*
 * Entry point: builds the application from the command line and runs it.
 */
#include "TrendbaseApp.h"

int main(int argc, char **argv)
{
    trendbase::CFooApp app(argc, argv);
    return app.Ausfuehren();
}
