#pragma once

// Puts the client's side of the simulation host in place: its services and the archives it reads from. The
// program does so once as it starts; tests that replaced them call it to put them back.
void InstallHostClientServices();
