// The names the boxes are captioned with, taken from the program file's
// name as the window program takes them from its own: the module's file.
export const kProgramFile = 'morbane.wasm';

// What follows the last path separator, cut at the first full stop; the
// first character keeps its case, the rest become lower case.
export function DefaultApplicationTitle(programFile) {
  const name = programFile.slice(programFile.lastIndexOf('/') + 1).split('.')[0];
  return name.slice(0, 1) + name.slice(1).toLowerCase();
}

// The file name with its extension, as it stands.
export function ProgramFileName(programFile) {
  return programFile.slice(programFile.lastIndexOf('/') + 1);
}
