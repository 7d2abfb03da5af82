// "別ウィンドウで表示" in the page: the chart's page fills the browser window, over the tool row and
// the tabs, with a bar of its own to close it and to draw its text larger ("大きな文字"), as the
// desktop's detached chart window has; Escape closes it too. The chart resizes itself to the new room.
import { kPhysicsTexts } from './physics_texts';
import type { TLanguage } from './texts';

export class TDetachedPage {
  private readonly bar = document.createElement('div');
  private readonly title = document.createElement('span');
  private readonly large = document.createElement('button');
  private readonly close = document.createElement('button');
  private page: HTMLElement | null = null;
  private opener: HTMLElement | null = null;

  constructor() {
    this.bar.className = 'detached-bar';
    this.large.type = this.close.type = 'button';
    this.large.setAttribute('aria-pressed', 'false');
    this.bar.append(this.title, this.large, this.close);
    this.large.addEventListener('click', () => {
      const on = this.page?.classList.toggle('large-text') ?? false;
      this.large.setAttribute('aria-pressed', String(on));
    });
    this.close.addEventListener('click', () => this.Close());
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && this.page && !document.querySelector('dialog[open]')) this.Close();
    });
  }

  get shown(): HTMLElement | null {
    return this.page;
  }

  // page: the section holding the chart; title: what the bar calls it (its tab's caption).
  Open(page: HTMLElement, title: string, language: TLanguage): void {
    this.Close();
    this.opener = document.activeElement as HTMLElement | null;
    this.page = page;
    this.Texts(title, language);
    page.classList.add('detached');
    page.prepend(this.bar);
    this.close.focus();
  }

  Texts(title: string, language: TLanguage): void {
    const t = kPhysicsTexts[language];
    this.title.textContent = title;
    this.large.textContent = t.largeText;
    this.close.textContent = t.closeDetached;
  }

  Close(): void {
    if (!this.page) return;
    this.page.classList.remove('detached', 'large-text');
    this.large.setAttribute('aria-pressed', 'false');
    this.bar.remove();
    this.page = null;
    this.opener?.focus();
  }
}
