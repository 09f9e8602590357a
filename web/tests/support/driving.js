// Driving the page as a person does: real clicks and keys, reading back
// what the columns, the chart and the boxes show.
// The result columns by the names the page has them from the module.
export function Columns(page) {
  return page.evaluate(() => Object.fromEntries(Form1.memoNames.map(n => [n, Form1[n].Lines()])));
}

export function SeriesPoints(page) {
  return page.evaluate(() =>
    Object.fromEntries(['Series1', 'Series2'].map(n => [n, Form1[n].values.map((v, i) => [i, v, Form1[n].labels[i]])])),
  );
}

export async function ClickButton1(page) {
  await page.click('[data-name=Button1]');
}

// The box that is open now: its kind, caption and text (prompt and default
// for an input box).
export async function OpenBox(page) {
  const box = await page.waitForSelector('dialog[open]');
  return box.evaluate(dialog => ({
    kind: dialog.classList.contains('input-box')
      ? 'input'
      : dialog.classList.contains('math-error-box')
        ? 'math-error'
        : 'error',
    caption: dialog.querySelector('.caption').textContent,
    text: dialog.querySelector('.prompt, .message').textContent,
    value: dialog.querySelector('input')?.value,
    selected: dialog.querySelector('input')
      ? [dialog.querySelector('input').selectionStart, dialog.querySelector('input').selectionEnd]
      : null,
    focused: document.activeElement === (dialog.querySelector('input') ?? dialog.querySelector('button.default')),
  }));
}

// Answers the open input box: `text` typed over the selected default (or
// the default left as it is), then closed by `how`: 'enter', 'ok',
// 'cancel', 'escape' or 'close'.
export async function Answer(page, text = null, how = 'enter') {
  const box = await OpenBox(page);
  if (box.kind !== 'input') throw new Error(`expected an input box, got the ${box.kind} box "${box.text}"`);
  if (text !== null) {
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
  }
  await Close(page, how);
}

export async function Close(page, how = 'enter') {
  const box = await page.waitForSelector('dialog[open]');
  if (how === 'enter') await page.keyboard.press('Enter');
  else if (how === 'escape') await page.keyboard.press('Escape');
  else if (how === 'ok') await page.click('dialog[open] button.default');
  else if (how === 'cancel') await page.click('dialog[open] .buttons button:not(.default)');
  else if (how === 'close') await page.click('dialog[open] .close-box');
  await page.waitForFunction(dialog => !dialog.isConnected, {}, box);
}

export async function RunEnded(page) {
  await page.waitForFunction(
    () => Form1.element.getAttribute('aria-busy') === 'false' && !document.querySelector('dialog[open]'),
  );
}

// One run whose every box is answered with the given texts and Enter.
export async function RunWith(page, answers) {
  await ClickButton1(page);
  for (const text of answers) await Answer(page, text);
}
