// Joins the page's modules into one module, so that the browser fetches the
// page's script in one request instead of one level of imports at a time.
// Each module becomes a function scope that returns what it exports, in an
// order where every module comes after those it imports; imports of files
// outside the page's folder (the WebAssembly module's loader) stay imports,
// as written: the joined module takes the folder's place in the site.
// The modules keep to two forms, which this checks:
//   import { A, B } from './x.js';   or   import Name from '../x.js';
//   export class|function|async function|const|let Name
// Usage: node web/bundle.mjs ENTRY.js OUT.js
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

const [entry, output] = process.argv.slice(2);
if (!entry || !output) {
  console.error('usage: node bundle.mjs ENTRY.js OUT.js');
  process.exit(2);
}
const folder = path.dirname(path.resolve(entry));

const kImport = /^import\s+(?:\{([^}]*)\}|(\w+))\s+from\s+'([^']+)';\s*$/;
const kExport = /^export\s+(?:async\s+)?(?:class|function\*?|const|let)\s+([\w$]+)/;
const kNames = /^\s*[\w$]+(?:\s*,\s*[\w$]+)*\s*,?\s*$/;

function Fail(file, line, what) {
  console.error(`${path.relative(process.cwd(), file)}:${line + 1}: ${what}`);
  process.exit(1);
}

// In the order the files were read to their ends: each after those it imports.
const modules = new Map(); // file -> { body, exports }
const outside = new Map(); // specifier -> variable

function VariableFor(file) {
  return `module_${path.relative(folder, file).replace(/\W/g, '_')}`;
}

function Read(file, chain) {
  if (modules.has(file)) return;
  if (chain.includes(file)) Fail(file, 0, `imports itself through ${chain.map(f => path.basename(f)).join(' -> ')}`);
  const lines = readFileSync(file, 'utf8').split('\n');
  const body = [];
  const exports = [];
  for (const [number, line] of lines.entries()) {
    if (/^import\b/.test(line)) {
      const match = kImport.exec(line);
      if (!match) Fail(file, number, 'an import in a form the bundler does not join');
      const [, names, defaultName, specifier] = match;
      const target = path.resolve(path.dirname(file), specifier);
      if (path.dirname(target) === folder) {
        if (names === undefined || !kNames.test(names))
          Fail(file, number, 'imports from the page folder name plain exports');
        Read(target, [...chain, file]);
        const exported = modules.get(target).exports;
        for (const name of names
          .split(',')
          .map(n => n.trim())
          .filter(Boolean)) {
          if (!exported.includes(name)) Fail(file, number, `${path.basename(target)} does not export ${name}`);
        }
        body.push(`const {${names}} = ${VariableFor(target)};`);
      } else {
        if (!defaultName) Fail(file, number, 'named imports from outside the page folder are not joined');
        outside.set(specifier, defaultName);
      }
    } else if (/^export\b/.test(line)) {
      const match = kExport.exec(line);
      if (!match) Fail(file, number, 'an export in a form the bundler does not join');
      exports.push(match[1]);
      body.push(line.replace(/^export\s+/, ''));
    } else {
      body.push(line);
    }
  }
  modules.set(file, { body, exports });
}

Read(path.resolve(entry), []);
const parts = ["// The page's modules joined by web/bundle.mjs; edit the files in web/js."];
for (const [from, name] of outside) parts.push(`import ${name} from '${from}';`);
for (const [file, { body, exports }] of modules) {
  parts.push(
    `// ${path.basename(file)}`,
    `const ${VariableFor(file)} = (() => {`,
    ...body,
    `return { ${exports.join(', ')} };`,
    '})();',
  );
}
writeFileSync(output, `${parts.join('\n')}\n`);
