// The lab's fits through the WebAssembly module against the desktop command line: for every fit case of
// the command line's tests, the module reads the same file with the same choice and fits the same free
// parameters from the same start, and its JSON of the fit (the command line's own code) must hold the
// same values, uncertainties, correlations and χ² to 1e-9 relative, and the same texts.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { basename, join } from 'node:path';
import { test } from 'node:test';
import { HallFile } from './hall_file.mjs';

const createCore = createRequire(import.meta.url)(process.env.PNJ_WASM_NODE);
const kSweep = process.env.PNJ_SWEEP;
const kTransport = join(process.env.PNJ_GOLDEN_DIR, '..', 'transport');

const kPlate = ['--thickness', '1e-3', '--width', '10e-3', '--length', '20e-3', '--current', '30e-3', '--field', '0.25'];
const kGeometry = ['1e-3', '10e-3', '20e-3', '30e-3', '0.25'];
// The command line's transport parameter keys by the page's check boxes, and the density fit's.
const kTransportKeys = ['ed', 'nd', 'ea', 'na', 'eg', 'mun', 'an', 'mup', 'ap', 'rh'];
const kDensityKeys = ['ed', 'nd', 'ea', 'na', 'rh'];
const hall = HallFile(kSweep);
// The command line's file of densities with decimal commas and an empty cell (lab_file_command_test.cpp).
const gaps = join(mkdtempSync(join(tmpdir(), 'pnj-gaps-')), 'gaps.csv');
writeFileSync(gaps, 'T [K];n [1/cm³]\n100;1,0e15\n150;\n200;2,0e15\n250;2,5e15\n300;3,0e15\n');
const kLabChoice = { transport: true, hall: 1, hallKind: 1, hallUnit: 4, transportCelsius: 1, geometry: kGeometry };

// Each case: the command line's arguments (those of its golden and command tests), and the page's
// dialog choice for the same file.
const kCases = [
  { name: 'the lab file of the README', file: join(kTransport, 'ge_plate_hall_mv.txt'),
    args: ['--column', 'vh', ...kPlate, '--material', 'ge', '--nd', '0', '--na', '1e15', '--fit', 'na,rh,mun'],
    choice: { transport: true, hall: 1, hallKind: 1, hallUnit: 4, transportCelsius: 1, geometry: kGeometry } },
  { name: 'the lab file with ΔEa1 11 meV (lab_file_command_test)', file: join(kTransport, 'ge_plate_hall_mv.txt'),
    args: ['--column', 'vh', ...kPlate, '--material', 'ge', '--nd', '0', '--ea', '11', '--na', '1e15', '--fit', 'na,rh,mun'], choice: kLabChoice },
  // From the default n-type start the plate cannot be fitted: the same open parameters, bounds and hint.
  { name: 'the lab file from an n-type start, undetermined', file: join(kTransport, 'ge_plate_hall_mv.txt'),
    args: ['--column', 'vh', ...kPlate, '--material', 'ge', '--fit', 'na,rh,mun'], choice: kLabChoice, status: 'undetermined' },
  { name: 'the voltages with Na1 alone (transport_command_test)', file: join(kTransport, 'ge_plate_voltages.csv'),
    args: ['--column', 'v,u,vh,u', '--celsius', ...kPlate, '--material', 'ge', '--nd', '0', '--na', '2e15', '--ea', '11', '--fit', 'na'],
    choice: { transport: true, resistive: 1, resistiveKind: 2, resistiveUnit: 3, resistiveUncertainty: 2, hall: 3, hallKind: 1, hallUnit: 3, hallUncertainty: 4, transportCelsius: 1, geometry: kGeometry } },
  { name: 'densities with decimal commas and an empty cell', file: gaps,
    args: ['--column', 'n', '--fit', 'nd', '--nd', '1e15', '--na', '0'],
    choice: { transport: false, quantity: 1, kind: 0, quantityUnit: 12, uncertainty: -1, hallFactor: '1' } },
  { name: 'transport_voltages_table', file: join(kTransport, 'ge_plate_voltages.csv'),
    args: ['--column', 'v,u,vh,u', '--celsius', ...kPlate, '--material', 'ge', '--nd', '0', '--na', '2e15', '--ea', '11', '--fit', 'na,eg,mun,mup,ap'],
    choice: { transport: true, resistive: 1, resistiveKind: 2, resistiveUnit: 3, resistiveUncertainty: 2, hall: 3, hallKind: 1, hallUnit: 3, hallUncertainty: 4, transportCelsius: 1, geometry: kGeometry } },
  { name: 'transport_rho_rh_json', file: join(kTransport, 'ge_plate_rho_rh.txt'),
    args: ['--column', 'rho,rh', '--material', 'ge', '--nd', '0', '--na', '2e15', '--ea', '11', '--fit', 'na,eg,mup,ap'],
    choice: { transport: true, resistive: 1, resistiveKind: 0, resistiveUnit: 8, hall: 2, hallKind: 0, hallUnit: 6, transportCelsius: 0, geometry: [] } },
  { name: 'transport_ge_fit_mobility_note', file: join(kTransport, 'ge_plate_rho_rh.txt'),
    args: ['--column', 'rho,rh', '--material', 'ge', '--nd', '0', '--na', '2e15', '--ea', '11', '--fit', 'na,eg'],
    choice: { transport: true, resistive: 1, resistiveKind: 0, resistiveUnit: 8, hall: 2, hallKind: 0, hallUnit: 6, transportCelsius: 0, geometry: [] } },
  { name: 'R_H densities, three free', file: hall,
    args: ['--column', 'rh', '--fit', 'ed,nd,na', '--nd', '5e15', '--na', '1e15', '--ed', '40'],
    choice: { transport: false, quantity: 1, kind: 2, quantityUnit: 6, uncertainty: 2, hallFactor: '1' } },
  { name: 'R_H densities with the Hall factor free', file: hall,
    args: ['--column', 'rh', '--hall-factor', '1.18', '--fit', 'ed,rh', '--nd', '1e16', '--na', '1e14'],
    choice: { transport: false, quantity: 1, kind: 2, quantityUnit: 6, uncertainty: 2, hallFactor: '1.18' } },
];

function Option(args, name, fallback) {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
}

// Numbers to 1e-9 relative, everything else exactly, naming where they part.
function AssertClose(actual, expected, path) {
  if (typeof expected === 'number' && typeof actual === 'number') {
    const scale = Math.max(Math.abs(expected), Math.abs(actual));
    assert.ok(Math.abs(actual - expected) <= 1e-9 * scale, `${path}: ${actual} against ${expected}`);
  } else if (expected !== null && typeof expected === 'object') {
    assert.equal(typeof actual, 'object', path);
    assert.deepEqual(Object.keys(actual ?? {}), Object.keys(expected), path);
    for (const key of Object.keys(expected)) AssertClose(actual[key], expected[key], `${path}.${key}`);
  } else {
    assert.equal(actual, expected, path);
  }
}

const core = await createCore();
const call = (name, ...texts) => JSON.parse(core.cwrap(name, 'string', texts.map(() => 'string'))(...texts));

function ReadTable(path) {
  const bytes = readFileSync(path);
  const name = new TextEncoder().encode(`${basename(path)}\0`);
  const namePointer = core._malloc(name.length);
  core.HEAPU8.set(name, namePointer);
  const pointer = core._malloc(bytes.length);
  core.HEAPU8.set(bytes, pointer);
  const answer = JSON.parse(core.UTF8ToString(core._pnj_lab_table(namePointer, pointer, bytes.length)));
  core._free(pointer);
  core._free(namePointer);
  return answer;
}

for (const c of kCases) {
  test(`fit: ${c.name}`, () => {
    // A fit that determines nothing exits with 3 and still prints its JSON.
    const run = spawnSync(kSweep, ['--data', c.file, ...c.args, '--format', 'json'], { encoding: 'utf8', env: { ...process.env, LC_ALL: 'C' } });
    assert.equal(run.status, c.status ? 3 : 0, run.stderr);
    const desktop = JSON.parse(run.stdout);
    // The command line names a density file as it was given, the page by the name the user picked.
    desktop.data.file = basename(desktop.data.file);
    assert.ok(!ReadTable(c.file).error);
    const imported = call('pnj_lab_import', JSON.stringify({ temperature: 0, celsius: 0, resistive: -1, hall: -1, resistiveUncertainty: -1, hallUncertainty: -1, ...c.choice }));
    assert.ok(imported.lab, JSON.stringify(imported));
    const keys = c.choice.transport ? kTransportKeys : kDensityKeys;
    const free = Option(c.args, '--fit').split(',').map((key) => keys.indexOf(key));
    const texts = [Option(c.args, '--ed', '39'), Option(c.args, '--nd', '1e16'), Option(c.args, '--ea', '45'), Option(c.args, '--na', '1e11')];
    call('pnj_set_model', c.choice.transport ? 'default' : Option(c.args, '--material', 'default'), 'boltzmann');
    const request = { kind: c.choice.transport ? 'transport' : 'density', free, texts, material: Option(c.args, '--material', '') };
    const { lab } = call('pnj_lab_fit', JSON.stringify(request));
    const fit = c.choice.transport ? lab.transportFit : lab.fit;
    assert.equal(fit.json.fit.status, c.status ?? 'fitted', fit.text.en);
    AssertClose(fit.json, desktop, 'json');
  });
}

test('the data are the workspace\'s: saved with it; new data a workspace brings drop the fit, the same data keep it', () => {
  assert.ok(!ReadTable(gaps).error);
  const choice = { temperature: 0, celsius: 0, resistive: -1, hall: -1, resistiveUncertainty: -1, hallUncertainty: -1, transport: false, quantity: 1, kind: 0, quantityUnit: 12, uncertainty: -1, hallFactor: '1' };
  assert.ok(call('pnj_lab_import', JSON.stringify(choice)).lab);
  call('pnj_set_model', 'default', 'boltzmann');
  const fitted = call('pnj_lab_fit', JSON.stringify({ kind: 'density', free: [1], texts: ['39', '1e15', '45', '0'], material: '' })).lab;
  assert.equal(fitted.fit.json.fit.status, 'fitted');
  call('pnj_calculate', '39', '1e15', '45', '0');
  const saved = JSON.parse(call('pnj_workspace_save').bytes);
  assert.equal(saved.measured.points.length, 4);
  const open = (document) => {
    const bytes = new TextEncoder().encode(JSON.stringify(document));
    const answer = JSON.parse(core.cwrap('pnj_workspace_open', 'string', ['string', 'array', 'number'])('gaps.json', bytes, bytes.length));
    assert.equal(answer.error, undefined, JSON.stringify(answer.error));
    return call('pnj_lab_data').lab;
  };
  assert.equal(open(saved).fit?.json.fit.status, 'fitted');
  saved.measured.points[0]['density_cm-3'] *= 2;
  const lab = open(saved);
  assert.deepEqual([lab.measured.points.length, lab.fit], [4, null]);
});
