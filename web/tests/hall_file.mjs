// A measured R_H file for the density fit, made from the desktop's own densities: R_H = -1/(q n) of the
// default model (ΔEd1 45, Nd1 1e16, Na1 1e14) at every 10 K from `from` to `to`, scattered by a fixed 2 %
// pattern, with a 2 % standard uncertainty column; as the command line's tests make theirs.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function HallFile(sweep, from = 20, to = 310) {
  const rows = execFileSync(sweep, ['--ed', '45', '--nd', '1e16', '--na', '1e14', '--format', 'csv'], { encoding: 'utf8' }).trim().split('\n').slice(1);
  let text = '# synthetic\nT,R_H,u\n';
  let k = 0;
  for (const row of rows) {
    const [t, , , n] = row.split(',').map(Number);
    if (t < from || t > to || t % 10 !== 0) continue;
    const r = -1 / (1.602176634e-19 * n * Math.exp(0.02 * Math.sin(1.7 * ++k)));
    text += `${t},${r.toPrecision(10)},${(0.02 * Math.abs(r)).toPrecision(10)}\n`;
  }
  const path = join(mkdtempSync(join(tmpdir(), 'pnj-hall-')), 'hall.csv');
  writeFileSync(path, text);
  return path;
}
