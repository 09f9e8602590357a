// Placeholder: the analysis wiring replaces this file with the real handler.
#include "Unit1.h"

void TForm1::Button1Click() {}
