// Runs answer sets through the page's own dialogs from inside the page, so
// a thousand runs take seconds: each box is answered by typing into its
// field's value and pressing its OK button, and each run's additions to
// the columns and the chart are read back when it ends. With `timed`, each
// run also gets displayMs: from the click on its last answer's OK to its
// results laid out.
export async function DriveRuns(page, answerSets, { timed = false } = {}) {
  return page.evaluate(
    async (sets, timed) => {
      const kColumns = Form1.memoNames;
      const kSeries = ['Series1', 'Series2'];
      // The next box to open, or null when the run has ended.
      const NextEvent = () =>
        new Promise(resolve => {
          const look = () => {
            const box = document.querySelector('dialog[open]');
            const ended = Form1.element.getAttribute('aria-busy') === 'false';
            if (!box && !ended) return;
            observer.disconnect();
            resolve(box);
          };
          const observer = new MutationObserver(look);
          observer.observe(document.body, {
            childList: true,
            subtree: true,
            attributes: true,
            attributeFilter: ['open', 'aria-busy'],
          });
          look();
        });
      const results = [];
      for (const answers of sets) {
        // Only the blocks the run adds are read, however long the columns grow.
        const blocks = kColumns.map(name => Form1[name].BlockCount());
        const points = kSeries.map(name => Form1[name].Count());
        const boxes = [];
        let next = 0;
        let answeredAt = 0;
        Form1.Button1.element.click();
        for (let box = await NextEvent(); box; box = await NextEvent()) {
          if (box.classList.contains('input-box')) {
            box.querySelector('input').value = next < answers.length ? answers[next] : '';
            ++next;
            answeredAt = performance.now();
          } else {
            boxes.push({
              box: box.classList.contains('math-error-box') ? 'math-error' : 'error',
              text: box.querySelector('.message').textContent,
            });
          }
          box.querySelector('button.default').click();
        }
        let displayMs;
        if (timed) {
          void document.body.offsetHeight;
          displayMs = performance.now() - answeredAt;
        }
        results.push({
          displayMs,
          columns: Object.fromEntries(kColumns.map((name, k) => [name, Form1[name].AddedLines(blocks[k])])),
          series: Object.fromEntries(
            kSeries.map((name, k) => {
              const s = Form1[name];
              const added = [];
              // A negative zero would come back from the page as 0.
              for (let i = points[k]; i < s.Count(); ++i) {
                added.push([i, Object.is(s.values[i], -0) ? '-0' : s.values[i], s.labels[i]]);
              }
              return [name, added];
            }),
          ),
          boxes,
        });
      }
      return results;
    },
    answerSets,
    timed,
  );
}
