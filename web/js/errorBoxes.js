// The two error boxes. The standard box shows its text as the module made
// it (the full stop rule is the module's) under the application title; the
// math library's box shows its text under the program file's name. Both
// captions are the module's, derived once, by the window's rules, from the
// name of the page's program file: the module's own.
import { StopBox } from './modalBox.js';

const kProgramFile = 'morbane.wasm';

export class ErrorBoxes {
  constructor(core) {
    this.title = core.DefaultApplicationTitle(kProgramFile);
    this.fileName = core.ProgramFileName(kProgramFile);
  }

  StandardErrorBox(text) {
    return StopBox(this.title, text, 'standard-error-box');
  }

  MathErrorBox(text) {
    return StopBox(this.fileName, text, 'math-error-box');
  }
}
