// The workloads of bench/calc_bench.cpp run by HyperFormula, for comparison
// only: scripts/bench-calc installs the pinned package into build/ and runs
// this on the same core as ours. Line names match ours exactly; rows only
// HyperFormula has follow the row they belong to. --tsv prints "name<TAB>ms".
'use strict';
const { HyperFormula } = require('hyperformula');

const N = 100000;
// 'gpl-v3' is HyperFormula's documented key for use under the GPL; the sheet
// size matches ours so whole-column references cover the same rows.
const OPTIONS = { licenseKey: 'gpl-v3', maxRows: 1048576, maxColumns: 16384 };
const tsv = process.argv.includes('--tsv');

// Collects garbage outside the timed part when node runs with --expose-gc.
function quiet() {
  if (global.gc) global.gc();
}

function timeMs(f) {
  const t = process.hrtime.bigint();
  f();
  return Number(process.hrtime.bigint() - t) / 1e6;
}

// Best of a few runs, like ours: setup() is untimed, f(state) is timed.
function bestMs(runs, setup, f) {
  let best = Infinity;
  for (let i = 0; i < runs; i++) {
    const state = setup();
    quiet();
    best = Math.min(best, timeMs(() => f(state)));
  }
  return best;
}

function line(what, ms) {
  if (tsv) console.log(`${what}\t${ms.toFixed(3)}`);
  else console.log(`${what.padEnd(46)} ${ms.toFixed(3).padStart(9)} ms`);
}

// A wrong figure would make the timing meaningless: say so on stderr.
function check(what, got, want) {
  if (got !== want) console.error(`HyperFormula gave ${JSON.stringify(got)} for ${what}, expected ${want}`);
}

const build = (rows) => HyperFormula.buildFromArray(rows, OPTIONS);
const at = (row, col) => ({ sheet: 0, row, col });

// B(i) = A(i)*2+1 over 100,000 rows.
const simple = [];
for (let r = 0; r < N; r++) simple.push([r, `=A${r + 1}*2+1`]);

{
  // HyperFormula has no recalculate-everything call that keeps its graph:
  // rebuildAndRecalculate on a built engine is the nearest to ours, and
  // buildFromArray (parse, graph, compute) stands beside our first
  // calculation, which builds the graph.
  if (typeof HyperFormula.prototype.rebuildAndRecalculate === 'function') {
    line('full recalc, 100,000 simple formulas',
         bestMs(3, () => build(simple), (hf) => hf.rebuildAndRecalculate()));
  }
  line('full recalc, 100,000 simple formulas (graph built)', bestMs(3, () => null, () => build(simple)));
  const hf = build(simple);
  quiet();
  let total = 0;
  for (let i = 0; i < 1000; i++) {
    const r = (i * 7919) % N;
    total += timeMs(() => hf.setCellContents(at(r, 0), [[i]]));
  }
  line('edit with one dependent (mean of 1,000)', total / 1000);
  check('B1 after the edits', hf.getCellValue(at(0, 1)), 1);
}
{
  const rows = [[1, '=$A$1+1']];
  for (let r = 1; r < N; r++) rows.push([null, '=$A$1+1']);
  const hf = build(rows);
  let v = 2;
  line('one cell feeding 100,000 dependents', bestMs(3, () => v++, (x) => hf.setCellContents(at(0, 0), [[x]])));
  check('the last dependent', hf.getCellValue(at(N - 1, 1)), v);
}
for (const forwards of [true, false]) {
  const rows = [];
  for (let r = 0; r < N; r++) {
    if (forwards) rows.push([r === 0 ? '=1' : `=A${r}+1`]);
    else rows.push([r === N - 1 ? '=1' : `=A${r + 2}+1`]);
  }
  const name = `100,000-cell chain, ${forwards ? 'forwards' : 'backwards'}`;
  let hf = null;
  if (typeof HyperFormula.prototype.rebuildAndRecalculate === 'function') {
    line(name, bestMs(3, () => (hf = build(rows)), (h) => h.rebuildAndRecalculate()));
  }
  line(`${name} (graph built)`, bestMs(3, () => null, () => build(rows)));
  hf = hf || build(rows);
  check(`the end of the ${name}`, hf.getCellValue(at(forwards ? N - 1 : 0, 0)), N);
}
{
  const rows = [];
  for (let r = 0; r < 1000000; r++) rows.push([r % 10]);
  const hf = build(rows);
  let out = null;
  line('SUM(A1:A1000000)', bestMs(5, () => null, () => (out = hf.calculateFormula('=SUM(A1:A1000000)', 0))));
  check('SUM(A1:A1000000)', out, 4500000);
  line('SUM(A:A)', bestMs(5, () => null, () => (out = hf.calculateFormula('=SUM(A:A)', 0))));
  check('SUM(A:A)', out, 4500000);
}
{
  // addRows moves the cells, adjusts every reference and recomputes what
  // the move touched.
  let hf = null;
  line('insert a row, 100,000 formulas (adjust+recalc)',
       bestMs(3, () => (hf = build(simple)), (h) => h.addRows(0, [50000, 1])));
  check('the moved formula', hf.getCellFormula(at(50001, 1)), '=A50002*2+1');
  check('its value', hf.getCellValue(at(50001, 1)), 100001);
}
