// The texts of the ionisation page, the band diagram's axis switch and the detached charts, in the
// page's two languages: the desktop's Japanese and its English translation.
import type { TLanguage } from './texts';

export interface TPhysicsTexts {
  ionisationPage: string;
  ionisationAxis: string;
  switchToInverse: string;
  switchToTemperature: string;
  detach: string;
  closeDetached: string;
  largeText: string;
  copyData: string;
  pictureCaption: string;
}

export const kPhysicsTexts: Record<TLanguage, TPhysicsTexts> = {
  ja: {
    ionisationPage: '電離率',
    ionisationAxis: '電離率 [%]',
    switchToInverse: '横軸を 1000/T に切り替え',
    switchToTemperature: '横軸を T に切り替え',
    detach: '別ウィンドウで表示',
    closeDetached: '閉じる',
    largeText: '大きな文字',
    copyData: 'データをコピー',
    pictureCaption: '画像に入力とモデルを記入',
  },
  en: {
    ionisationPage: 'Ionisation',
    ionisationAxis: 'Ionised fraction [%]',
    switchToInverse: 'Switch x-axis to 1000/T',
    switchToTemperature: 'Switch x-axis to T',
    detach: 'Show in a separate window',
    closeDetached: 'Close',
    largeText: 'Large text',
    copyData: 'Copy data',
    pictureCaption: 'Inputs and model in pictures',
  },
};
