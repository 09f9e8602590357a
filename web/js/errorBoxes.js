// The two error boxes. The standard box shows its text as the module made
// it (the full stop rule is the module's) under the application title; the
// math library's box shows its text under the program file's name.
import { StopBox } from './modalBox.js';
import { DefaultApplicationTitle, ProgramFileName, kProgramFile } from './programNames.js';

export function StandardErrorBox(text) {
  return StopBox(DefaultApplicationTitle(kProgramFile), text, 'standard-error-box');
}

export function MathErrorBox(text) {
  return StopBox(ProgramFileName(kProgramFile), text, 'math-error-box');
}
