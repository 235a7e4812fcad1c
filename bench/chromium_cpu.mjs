// CPU seconds of a browser and every process under it (renderers, GPU and utility processes),
// from /proc: the browser benches' measure of what a page costs.
import { readFileSync, readdirSync } from 'node:fs';

export function chromiumCpu(root) {
  const parent = new Map(), cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(Number(name), Number(f[1]));
      cpu.set(Number(name), (Number(f[11]) + Number(f[12])) / 100);
    } catch { /* ended meanwhile */ }
  }
  let sum = 0;
  for (const [pid, seconds] of cpu)
    for (let p = pid; p; p = parent.get(p))
      if (p === root) { sum += seconds; break; }
  return sum;
}
