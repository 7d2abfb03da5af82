// Runs the core in its own thread so that the page never waits on a calculation.
import createCore from 'pnj-core';
import type { TAnswer, TBandAnswer, TCommand } from './protocol';

const core = createCore();

async function Run(command: TCommand): Promise<TAnswer> {
  const m = await core;
  const call = (name: string, ...texts: string[]): TAnswer =>
    JSON.parse(m.cwrap(name, 'string', texts.map(() => 'string'))(...texts));
  switch (command.command) {
    case 'calculate':
      return call('pnj_calculate', ...command.texts);
    case 'clear':
      return call('pnj_clear');
    case 'state':
      return call('pnj_state');
    case 'save':
      return call('pnj_save');
    case 'family':
      return JSON.parse(
        m.cwrap('pnj_family', 'string', ['number', 'string', 'string', 'string', 'string', 'string'])(command.input, command.values, ...command.texts),
      );
    case 'curves':
      return JSON.parse(m.cwrap('pnj_curves', 'string', ['number'])(command.on ? 1 : 0));
    case 'models':
      return { models: JSON.parse(m.cwrap('pnj_models', 'string', [])()) };
    case 'setModel':
      return call('pnj_set_model', command.material, command.statistics);
    case 'csv':
      return call('pnj_csv');
    case 'json':
      return call('pnj_json');
    case 'band': {
      const band = call('pnj_band') as TAnswer & TBandAnswer;
      return band.error ? band : { band };
    }
    case 'report':
      return call('pnj_report', command.language, command.date);
    case 'preview': {
      const band = call('pnj_preview', ...command.texts) as TAnswer & TBandAnswer;
      return band.error ? band : { band };
    }
    case 'readout': {
      const readout = JSON.parse(
        m.cwrap('pnj_readout', 'string', ['number', 'number', 'number', 'number'])(command.page, command.x, command.inverse ? 1 : 0, command.english ? 1 : 0),
      );
      return readout.error ? readout : { readout: readout.text === undefined ? null : readout };
    }
    case 'pageData':
      return { bytes: JSON.parse(m.cwrap('pnj_page_data', 'string', ['number', 'number'])(command.page, command.english ? 1 : 0)).text };
    case 'modelRows':
      return { modelRows: JSON.parse(m.cwrap('pnj_model_rows', 'string', [])()) };
    case 'applyModel':
      return { applied: JSON.parse(m.cwrap('pnj_apply_model', 'string', ['string'])(JSON.stringify(command.form))) };
    case 'saveWorkspace':
      return call('pnj_workspace_save');
    case 'openWorkspace': {
      const name = new TextEncoder().encode(`${command.name}\0`);
      const namePointer = m._malloc(name.length);
      m.HEAPU8.set(name, namePointer);
      const size = command.bytes.length;
      const pointer = m._malloc(Math.max(size, 1));
      m.HEAPU8.set(command.bytes, pointer);
      const answer = JSON.parse(m.UTF8ToString(m._pnj_workspace_open(namePointer, pointer, size)));
      m._free(pointer);
      m._free(namePointer);
      return answer;
    }
    case 'lab':
      return call(command.call, ...command.texts);
    case 'labTable': {
      const name = new TextEncoder().encode(`${command.name}\0`);
      const namePointer = m._malloc(name.length);
      m.HEAPU8.set(name, namePointer);
      const pointer = m._malloc(Math.max(command.bytes.length, 1));
      m.HEAPU8.set(command.bytes, pointer);
      const answer = JSON.parse(m.UTF8ToString(m._pnj_lab_table(namePointer, pointer, command.bytes.length)));
      m._free(pointer);
      m._free(namePointer);
      return answer;
    }
    case 'load': {
      const size = command.bytes.length;
      const pointer = m._malloc(Math.max(size, 1));
      m.HEAPU8.set(command.bytes, pointer);
      const answer = JSON.parse(m.UTF8ToString(m._pnj_load(pointer, size)));
      m._free(pointer);
      return answer;
    }
  }
}

self.onmessage = async (event: MessageEvent<{ id: number; command: TCommand }>) => {
  const { id, command } = event.data;
  self.postMessage({ id, answer: await Run(command) });
};
