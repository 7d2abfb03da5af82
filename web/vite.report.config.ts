// The lab report's script, built apart from the page (one classic script that sets self.pnjReport) and
// loaded only when a report is made; web/CMakeLists.txt builds it before the page, which copies it in.
import { resolve } from 'node:path';
import { defineConfig } from 'vite';

export default defineConfig({
  base: './',
  build: {
    outDir: process.env.PNJ_WEB_REPORT_OUT ?? resolve(__dirname, '../build/web/report'),
    emptyOutDir: false,
    target: 'es2020',
    chunkSizeWarningLimit: 2000,
    modulePreload: false,
    lib: { entry: resolve(__dirname, 'src/report_pdf.ts'), formats: ['iife'], name: 'pnjReportScript', fileName: () => 'report.js' },
    // What jsPDF loads only for HTML pages and pictures, which the report never draws.
    rollupOptions: { external: ['html2canvas', 'dompurify', 'canvg'], output: { inlineDynamicImports: true } },
  },
});
