#pragma once
// The accessible interfaces of our stand-ins, through which a screen reader
// reads them: Qt asks the factory installed here for each object it meets.

// Installs the factory once; later calls do nothing. The controls call it
// when they are created, before anything can ask for their interfaces.
void InstallAccessibleFactory();
