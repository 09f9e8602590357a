// Random answer sets for whole runs, from a seeded generator so a failure
// can be replayed. Each set is the answers in the order the prompts ask
// for them; a run that ends early leaves the rest unused, in the page and
// in the batch tool alike.
export function Generator(seed) {
  let state = seed >>> 0;
  const next = () => {
    // mulberry32
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const integer = (low, high) => low + Math.floor(next() * (high - low + 1));
  const pick = items => items[integer(0, items.length - 1)];
  return { next, integer, pick };
}

function YearText(random, year) {
  return random.pick([
    () => String(year),
    () => String(year),
    () => String(year),
    () => ` ${year}`,
    () => `+${year}`,
    () => `$${year.toString(16).toUpperCase()}`,
    () => `0x${year.toString(16)}`,
    () => random.pick(['abc', '', `${year} `, `${year}.0`, '-']),
  ])();
}

function ValueText(random) {
  const digits = () => String(random.integer(0, 100000));
  return random.pick([
    () => digits(),
    () => digits(),
    () => `-${digits()}`,
    () => `${random.integer(0, 999)}.${random.integer(0, 99999)}`,
    () => `${random.integer(1, 99)}.${random.integer(0, 9)}e${random.integer(-6, 6)}`,
    () => ` ${random.integer(0, 50)}.5 `,
    () => String(random.next() * 1000),
    () => `-${random.next()}`,
    () => random.pick(['0', '-0', '.', '1e3', '1e-50', '1E39', '3.4028235e38', '12.3', '0.1']),
    () => random.pick(['12x', '', '1,5', 'e5', '--1', '1e']),
  ])();
}

// One run's answers: the two years, then a value for each year when the
// period is one the run asks values for.
export function RandomAnswers(random) {
  const first = random.integer(1900, 2100);
  const count = random.pick([1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 10, 12, 15, 22, 30, 0, -2, 31]);
  const answers = [YearText(random, first), YearText(random, first + count - 1)];
  for (let i = 0; i < Math.min(Math.max(count, 0), 30); ++i) answers.push(ValueText(random));
  return answers;
}
