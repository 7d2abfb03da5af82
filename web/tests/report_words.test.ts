// The report's words in the module are the window's: each Japanese text is a source text of the window's
// translation file and each English text its translation there; and the command's caption is the window's.
import { describe, expect, it } from 'vitest';
import { readFileSync } from 'node:fs';
import { kNoReportReason, kReportCaption, kReportFailed, ReportDate } from '../src/report_command';

const kLiteral = /"((?:[^"\\]|\\.)*)"/g;
const Literals = (text: string) => [...text.matchAll(kLiteral)].map((m) => JSON.parse(`"${m[1]}"`) as string).join('');

function WordPairs(): [string, string][] {
  const header = readFileSync(new URL('../wasm/report_words.h', import.meta.url), 'utf8');
  return [...header.matchAll(/inline constexpr TWords k\w+\{((?:\s*"(?:[^"\\]|\\.)*")+),((?:\s*"(?:[^"\\]|\\.)*")+)\};/g)].map((m) => [Literals(m[1]), Literals(m[2])]);
}

function Translations(): Map<string, Set<string>> {
  const file = readFileSync(new URL('../../translations/pnjunction_en.ts', import.meta.url), 'utf8');
  const unescape = (text: string) =>
    text.replace(/&apos;/g, "'").replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  const translations = new Map<string, Set<string>>();
  for (const m of file.matchAll(/<source>([\s\S]*?)<\/source>[\s\S]*?<translation>([\s\S]*?)<\/translation>/g)) {
    const source = unescape(m[1]);
    if (!translations.has(source)) translations.set(source, new Set());
    translations.get(source)!.add(unescape(m[2]));
  }
  return translations;
}

describe('the report', () => {
  it('words everything as the window\'s report does, in both languages', () => {
    const pairs = WordPairs();
    expect(pairs.length).toBeGreaterThan(30);
    const translations = Translations();
    for (const [japanese, english] of pairs) expect([japanese, translations.get(japanese)?.has(english)]).toEqual([japanese, true]);
    for (const words of [kReportCaption, kNoReportReason]) expect(translations.get(words.ja)?.has(words.en)).toBe(true);
    for (const part of [0, 1]) expect(translations.get(kReportFailed.ja[part])?.has(kReportFailed.en[part])).toBe(true);
  });
  it('is dated as the window dates it, in local time', () => {
    expect(ReportDate(new Date(2027, 0, 4, 23, 59))).toBe('2027-01-04');
  });
});
