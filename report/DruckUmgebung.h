#pragma once

class CAppEinstellungen;

// The settings the report pages print with (logo flag and logo, logo box, print rectangle): the
// application object's, or the report's own defaults where no application object exists
// (tests, tools).
CAppEinstellungen &GetDruckEinstellungen();
