#pragma once

class CAppEinstellungen;
class CDib;

// What the report pages take from the running program: the settings (logo flag, logo box, print
// rectangle) of the application object, or the report's own defaults where no application
// object exists (tests, tools).
CAppEinstellungen &GetDruckEinstellungen();

// The logo of the logo box. Empty unless the program loads one; the pages then draw the crossed
// box of the default height.
CDib &GetDruckLogo();
