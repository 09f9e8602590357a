// ESLint's recommended rules for the page's JavaScript. The page's scripts
// run in the browser; the bundler and the tests run in Node.js, and the
// tests also hand functions to the browser, where the page's windows are the
// globals Form1 and Form2 and the injected axe-core is axe.
import js from '@eslint/js';
import globals from 'globals';

export default [
  { ignores: ['lint/**', 'tests/node_modules/**'] },
  js.configs.recommended,
  { rules: { 'no-unused-vars': ['error', { ignoreRestSiblings: true }] } },
  { files: ['js/**/*.js'], languageOptions: { globals: globals.browser } },
  {
    files: ['bundle.mjs', 'one-file.mjs', 'tests/**/*.js'],
    languageOptions: {
      globals: { ...globals.node, ...globals.browser, Form1: 'readonly', Form2: 'readonly', axe: 'readonly' },
    },
  },
];
