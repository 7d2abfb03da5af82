// The WebAssembly module of web/wasm/web_binding.cpp, built by emscripten.
declare module 'pnj-core' {
  export interface TCoreModule {
    cwrap(name: string, returns: 'string', args: string[]): (...args: unknown[]) => string;
    _malloc(size: number): number;
    _free(pointer: number): void;
    _pnj_load(bytes: number, size: number): number;
    _pnj_workspace_open(name: number, bytes: number, size: number): number;
    _pnj_lab_table(name: number, bytes: number, size: number): number;
    UTF8ToString(pointer: number): string;
    HEAPU8: Uint8Array;
  }
  const createCore: (options?: object) => Promise<TCoreModule>;
  export default createCore;
}
