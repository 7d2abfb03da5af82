<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>pnj::ChartImage</name>
    <message>
        <source>画像を保存できませんでした: %1</source>
        <translation>Could not save the picture: %1</translation>
    </message>
    <message>
        <source>「%1」はフォルダです</source>
        <translation>&quot;%1&quot; is a folder</translation>
    </message>
    <message>
        <source>フォルダ「%1」がありません</source>
        <translation>the folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>「%1」に書き込めません</source>
        <translation>cannot write to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ファイル名の拡張子は .png か .svg にしてください</source>
        <translation>the file name must end in .png or .svg</translation>
    </message>
</context>
<context>
    <name>pnj::LabReport</name>
    <message>
        <source>輸送データとフィット</source>
        <translation>Transport data and fit</translation>
    </message>
    <message>
        <source>バンドギャップ (T = 0 K)</source>
        <translation>Band gap (T = 0 K)</translation>
    </message>
    <message>
        <source>Varshni 係数</source>
        <translation>Varshni coefficient</translation>
    </message>
    <message>
        <source>Varshni 温度</source>
        <translation>Varshni temperature</translation>
    </message>
    <message>
        <source>電子の状態密度有効質量比</source>
        <translation>Electron density-of-states mass ratio</translation>
    </message>
    <message>
        <source>正孔の状態密度有効質量比</source>
        <translation>Hole density-of-states mass ratio</translation>
    </message>
    <message>
        <source>キャリア統計</source>
        <translation>Carrier statistics</translation>
    </message>
    <message>
        <source>ドナー準位の縮退度</source>
        <translation>Donor level degeneracy</translation>
    </message>
    <message>
        <source>アクセプタ準位の縮退度</source>
        <translation>Acceptor level degeneracy</translation>
    </message>
    <message>
        <source>ボルツマン定数</source>
        <translation>Boltzmann constant</translation>
    </message>
    <message>
        <source>有効状態密度の係数</source>
        <translation>Effective density-of-states factor</translation>
    </message>
    <message>
        <source>固定モデル (プログラムの定数)</source>
        <translation>Fixed model (the program&apos;s constants)</translation>
    </message>
    <message>
        <source>入力値</source>
        <translation>Value entered</translation>
    </message>
    <message>
        <source>実験レポート: pn接合半導体の温度依存性</source>
        <translation>Lab report: temperature dependence of a pn-junction semiconductor</translation>
    </message>
    <message>
        <source>作成日: %1</source>
        <translation>Date: %1</translation>
    </message>
    <message>
        <source>入力</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>モデル: %1</source>
        <translation>Model: %1</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>記号</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>出典</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Eg(T) = Eg(0) - α T² / (T + β);  Nc,v = 4.83e15 (m T)^(3/2) cm^-3;  T = 10, 20, …, 1000 K;  Ef: 電荷中性条件の二分法</source>
        <translation>Eg(T) = Eg(0) - α T² / (T + β);  Nc,v = 4.83e15 (m T)^(3/2) cm^-3;  T = 10, 20, …, 1000 K;  Ef: bisection of charge neutrality</translation>
    </message>
    <message>
        <source>領域と注記</source>
        <translation>Regimes and notes</translation>
    </message>
    <message>
        <source>グラフ</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>計算結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>レポートを保存できませんでした: %1</source>
        <translation>The report could not be saved: %1</translation>
    </message>
    <message>
        <source>「%1」に書き込めません</source>
        <translation>cannot write to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>PDF を作れませんでした</source>
        <translation>The PDF could not be made</translation>
    </message>
    <message>
        <source>有効質量の温度変化</source>
        <translation>Mass change with temperature</translation>
    </message>
    <message>
        <source>ドナー準位の濃度による低下</source>
        <translation>Donor level lowering with density</translation>
    </message>
    <message>
        <source>アクセプタ準位の濃度による低下</source>
        <translation>Acceptor level lowering with density</translation>
    </message>
    <message>
        <source>Si の温度変化</source>
        <translation>Silicon&apos;s change with T</translation>
    </message>
    <message>
        <source>一定</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>自由なパラメータ: %1</source>
        <translation>Free parameters: %1</translation>
    </message>
    <message>
        <source>固定したパラメータ: %1</source>
        <translation>Fixed parameters: %1</translation>
    </message>
    <message>
        <source>残差 ln %1</source>
        <translation>Residual ln %1</translation>
    </message>
    <message>
        <source>測定データとフィット</source>
        <translation>Measured data and fit</translation>
    </message>
    <message>
        <source>データ: %1 (%2, %3 点)</source>
        <translation>Data: %1 (%2, %3 points)</translation>
    </message>
    <message>
        <source>相関行列</source>
        <translation>Correlation matrix</translation>
    </message>
</context>
<context>
    <name>pnj::LimitNotes</name>
    <message>
        <source>縮退 %1</source>
        <translation>degenerate %1</translation>
    </message>
    <message>
        <source>縮退領域（%1）ではボルツマン統計は不正確です: フェルミ・ディラック統計が必要です</source>
        <translation>Boltzmann statistics are wrong in the degenerate range (%1): Fermi-Dirac is needed</translation>
    </message>
    <message>
        <source>Nd1 がモット密度 %1 cm^-3 を超えています: 孤立した準位のモデルの範囲外です</source>
        <translation>Nd1 is above the Mott density %1 cm^-3: beyond a model of isolated levels</translation>
    </message>
    <message>
        <source>Na1 がモット密度 %1 cm^-3 を超えています: 孤立した準位のモデルの範囲外です</source>
        <translation>Na1 is above the Mott density %1 cm^-3: beyond a model of isolated levels</translation>
    </message>
    <message>
        <source>固定モデルの許容誤差のため、%1 の n と p は中性の解から 10 % 以上ずれています</source>
        <translation>At %1 the fixed model&apos;s tolerance leaves n and p over 10 % from the neutral solution</translation>
    </message>
</context>
<context>
    <name>pnj::MenuReason</name>
    <message>
        <source>レポートは計算から作ります: 先に計算してください（結果ファイルから読んだ表からは作れません）</source>
        <translation>The report is made from a calculation: calculate first (a table read from a results file has none)</translation>
    </message>
    <message>
        <source>表が空です: 計算するか、結果ファイルを表示してください</source>
        <translation>The table is empty: calculate, or show a results file</translation>
    </message>
    <message>
        <source>保存する計算がありません: 先に計算してください</source>
        <translation>No calculation to save: calculate first</translation>
    </message>
</context>
<context>
    <name>pnj::TChart</name>
    <message>
        <source>画像として保存…</source>
        <translation>Save as image…</translation>
    </message>
    <message>
        <source>ズームを元に戻す</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>別ウィンドウで表示</source>
        <translation>Show in a separate window</translation>
    </message>
    <message>
        <source>計算ごとに色分け</source>
        <translation>Colour each calculation</translation>
    </message>
    <message>
        <source>データをコピー</source>
        <translation>Copy data</translation>
    </message>
    <message>
        <source>大きな文字</source>
        <translation>Large text</translation>
    </message>
    <message>
        <source>ズームしていません: ホイールか左ドラッグでズームし、ダブルクリックで戻します</source>
        <translation>Not zoomed: zoom with the wheel or a left drag; a double click zooms back</translation>
    </message>
</context>
<context>
    <name>pnj::TCurveChart</name>
    <message>
        <source>温度 T [K]</source>
        <translation>Temperature T [K]</translation>
    </message>
    <message>
        <source>凍結</source>
        <translation>Frozen</translation>
    </message>
    <message>
        <source>飽和</source>
        <translation>Extrinsic</translation>
    </message>
    <message>
        <source>真性</source>
        <translation>Intrinsic</translation>
    </message>
    <message>
        <source>横軸を 1000/T に切り替え</source>
        <translation>Switch x-axis to 1000/T</translation>
    </message>
    <message>
        <source>横軸を T に切り替え</source>
        <translation>Switch x-axis to T</translation>
    </message>
    <message>
        <source>データをコピー</source>
        <translation>Copy data</translation>
    </message>
    <message>
        <source>画像として保存…</source>
        <translation>Save as image…</translation>
    </message>
    <message>
        <source>別ウィンドウで表示</source>
        <translation>Show in a separate window</translation>
    </message>
    <message>
        <source>大きな文字</source>
        <translation>Large text</translation>
    </message>
    <message>
        <source>画像に入力とモデルを記入</source>
        <translation>Inputs and model in pictures</translation>
    </message>
</context>
<context>
    <name>pnj::TFamilyDialog</name>
    <message>
        <source>系列計算</source>
        <translation>Series of calculations</translation>
    </message>
    <message>
        <source>値の並び</source>
        <translation>List of values</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>10 倍ごと</source>
        <translation>By decades</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>変える入力</source>
        <translation>Input to vary</translation>
    </message>
    <message>
        <source>開始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>End</translation>
    </message>
    <message>
        <source>刻み</source>
        <translation>Step</translation>
    </message>
</context>
<context>
    <name>pnj::TMainWindow</name>
    <message>
        <source>pn接合半導体の温度依存性</source>
        <translation>pn junction vs. temperature</translation>
    </message>
    <message>
        <source>計算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ファイルの保存</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>結果ファイルの表示</source>
        <translation>Open results file</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>フェルミ準位Ef</source>
        <translation>Fermi level Ef</translation>
    </message>
    <message>
        <source>電子密度ｎ</source>
        <translation>Electrons n</translation>
    </message>
    <message>
        <source>正孔密度ｐ</source>
        <translation>Holes p</translation>
    </message>
    <message>
        <source>計算結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>温度1000/T [1/K]</source>
        <translation>Temperature 1000/T [1/K]</translation>
    </message>
    <message>
        <source>モデル…</source>
        <translation>Model…</translation>
    </message>
    <message>
        <source>系列計算…</source>
        <translation>Series…</translation>
    </message>
    <message>
        <source>%1: %2（例: %3）</source>
        <translation>%1: %2 (e.g. %3)</translation>
    </message>
</context>
<context>
    <name>pnj::TMeasuredDataDialog</name>
    <message>
        <source>測定データの列</source>
        <translation>Columns of the measured data</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>n [cm^-3]</source>
        <translation>n [cm^-3]</translation>
    </message>
    <message>
        <source>p [cm^-3]</source>
        <translation>p [cm^-3]</translation>
    </message>
    <message>
        <source>ホール係数 R_H [cm^3/C]</source>
        <translation>Hall coefficient R_H [cm^3/C]</translation>
    </message>
    <message>
        <source>温度 T [K] の列</source>
        <translation>Temperature T [K] column</translation>
    </message>
    <message>
        <source>量の列</source>
        <translation>Quantity column</translation>
    </message>
    <message>
        <source>量</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>ホール因子 r_H</source>
        <translation>Hall factor r_H</translation>
    </message>
    <message>
        <source>標準不確かさの列</source>
        <translation>Standard uncertainty column</translation>
    </message>
    <message>
        <source>ホール因子は正の数にしてください</source>
        <translation>The Hall factor must be a positive number</translation>
    </message>
    <message>
        <source>測定データ (*.csv *.txt *.dat *.tsv);;すべて (*)</source>
        <translation>Measured data (*.csv *.txt *.dat *.tsv);;All files (*)</translation>
    </message>
    <message>
        <source>測定データを読めません: %1</source>
        <translation>Cannot read the measured data: %1</translation>
    </message>
    <message>
        <source>試料の寸法・電流・磁場は数値にしてください</source>
        <translation>The sample&apos;s dimensions, current and field must be numbers</translation>
    </message>
    <message>
        <source>読み方</source>
        <translation>As read</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>温度の単位</source>
        <translation>Temperature unit</translation>
    </message>
    <message>
        <source>量の単位</source>
        <translation>Quantity unit</translation>
    </message>
    <message>
        <source>%1 点を読みます</source>
        <translation>%1 points are read</translation>
    </message>
</context>
<context>
    <name>pnj::TMeasurementPage</name>
    <message>
        <source>固定モデル</source>
        <translation>the fixed model</translation>
    </message>
    <message>
        <source>ユーザー定義の材料</source>
        <translation>a user-defined material</translation>
    </message>
    <message>
        <source>フェルミ・ディラック統計</source>
        <translation>Fermi–Dirac statistics</translation>
    </message>
    <message>
        <source>ボルツマン統計</source>
        <translation>Boltzmann statistics</translation>
    </message>
    <message>
        <source>モデル: %1、%2</source>
        <translation>Model: %1, %2</translation>
    </message>
    <message>
        <source>モデル: 固定モデル — 試料の材料を選んでください</source>
        <translation>Model: the fixed model — choose the sample&apos;s material</translation>
    </message>
    <message>
        <source>モデルが変わりました: このフィットは古くなっています</source>
        <translation>The model has changed: this fit is out of date</translation>
    </message>
    <message>
        <source>測定とフィット</source>
        <translation>Measurement and fit</translation>
    </message>
    <message>
        <source>1000/T [1/K]</source>
        <translation>1000/T [1/K]</translation>
    </message>
    <message>
        <source>log10 n [cm^-3]</source>
        <translation>log10 n [cm^-3]</translation>
    </message>
    <message>
        <source>残差 ln</source>
        <translation>Resid. ln</translation>
    </message>
    <message>
        <source>測定データを開く…</source>
        <translation>Open measured data…</translation>
    </message>
    <message>
        <source>フィット</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>計算として保持</source>
        <translation>Keep the fit</translation>
    </message>
    <message>
        <source>傾き 1000/T:</source>
        <translation>Slope 1000/T</translation>
    </message>
    <message>
        <source>求める</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>測定データを読めません: %1</source>
        <translation>Cannot read the measured data: %1</translation>
    </message>
    <message>
        <source>入力が数値ではありません</source>
        <translation>An input is not a number</translation>
    </message>
    <message>
        <source>1000/T の範囲を 2 つの正の数で入れてください</source>
        <translation>Enter the 1000/T range as two positive numbers</translation>
    </message>
    <message>
        <source>範囲の点が 3 点未満です (%1 点)</source>
        <translation>Fewer than 3 points in the range (%1)</translation>
    </message>
    <message>
        <source>%1 点を使用, χ²/dof = %2</source>
        <translation>%1 points used, χ²/dof = %2</translation>
    </message>
    <message>
        <source>(不確かさはばらつきから)</source>
        <translation>(uncertainties from the scatter)</translation>
    </message>
    <message>
        <source>相関:</source>
        <translation>Correlations:</translation>
    </message>
    <message>
        <source>決まらないパラメータ: </source>
        <translation>Undetermined: </translation>
    </message>
    <message>
        <source>自由なパラメータを選んでください</source>
        <translation>Choose the free parameters</translation>
    </message>
    <message>
        <source>点の数が自由なパラメータの数以下です</source>
        <translation>No more points than free parameters</translation>
    </message>
    <message>
        <source>r_H はホール係数のデータでのみ求められます</source>
        <translation>r_H can be fitted to Hall coefficient data only</translation>
    </message>
    <message>
        <source>フィットが収束しません</source>
        <translation>The fit does not converge</translation>
    </message>
    <message>
        <source>log10 p [cm^-3]</source>
        <translation>log10 p [cm^-3]</translation>
    </message>
    <message>
        <source>E_A = %1 ± %2 meV (%3 点)</source>
        <translation>E_A = %1 ± %2 meV (%3 points)</translation>
    </message>
    <message>
        <source>χ² が大きすぎます (確率 %1): モデルはデータを不確かさの範囲で説明しません</source>
        <translation>χ² too large (probability %1): the model does not describe the data within their uncertainties</translation>
    </message>
    <message>
        <source>輸送フィットを表示</source>
        <translation>Show transport fit</translation>
    </message>
    <message>
        <source>抵抗率とホール係数の測定データを開くと使えます</source>
        <translation>Available once resistivity and Hall measurements are opened</translation>
    </message>
    <message>
        <source>画像として保存…</source>
        <translation>Save as image…</translation>
    </message>
</context>
<context>
    <name>pnj::TMobilitySection</name>
    <message>
        <source>不純物散乱の詳細…</source>
        <translation>Impurity scattering details…</translation>
    </message>
    <message>
        <source>散乱モデル</source>
        <translation>Scattering model</translation>
    </message>
    <message>
        <source>伝導度質量 m_n / m0</source>
        <translation>Conductivity mass m_n / m0</translation>
    </message>
    <message>
        <source>伝導度質量 m_p / m0</source>
        <translation>Conductivity mass m_p / m0</translation>
    </message>
    <message>
        <source>%1 は正の数にしてください</source>
        <translation>%1 must be a positive number</translation>
    </message>
    <message>
        <source>%1 は μ(300 K) の %2 cm²/Vs より小さくしてください</source>
        <translation>%1 must be below μ(300 K), %2 cm²/Vs</translation>
    </message>
</context>
<context>
    <name>pnj::TModelPanel</name>
    <message>
        <source>深さを固定モデルの値 (ΔEd1 %1 meV、ΔEa1 %2 meV) に戻しました</source>
        <translation>Depths back to the fixed model&apos;s (ΔEd1 %1 meV, ΔEa1 %2 meV)</translation>
    </message>
    <message>
        <source>深さを %1 の代表的なドーパント %2 にしました</source>
        <translation>Depths set to %1&apos;s common dopants %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>材料</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>統計</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>ドナー</source>
        <translation>donor</translation>
    </message>
    <message>
        <source>アクセプタ</source>
        <translation>acceptor</translation>
    </message>
    <message>
        <source>%1 のドーパント</source>
        <translation>Dopant in %1</translation>
    </message>
    <message>
        <source>ドーパント準位の濃度依存</source>
        <translation>Doping-dependent depths</translation>
    </message>
    <message>
        <source>不純物散乱</source>
        <translation>Impurity scattering</translation>
    </message>
    <message>
        <source>移動度と r_H は正の数、指数は有限の数にしてください (Arora のモデルでは μ が最小移動度 %1 / %2 cm²/Vs より大きいこと)</source>
        <translation>Mobilities and r_H must be positive and the exponents finite (in the Arora model each μ above its lowest mobility, %1 / %2 cm²/Vs)</translation>
    </message>
</context>
<context>
    <name>pnj::TPageChart</name>
    <message>
        <source>画像として保存…</source>
        <translation>Save as image…</translation>
    </message>
</context>
<context>
    <name>pnj::TPageMenu</name>
    <message>
        <source>ページ</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>pnj::TPageTools</name>
    <message>
        <source>ワークスペース:</source>
        <translation>Workspace:</translation>
    </message>
    <message>
        <source>開く…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>PDF レポート…</source>
        <translation>PDF report…</translation>
    </message>
    <message>
        <source>画像…</source>
        <translation>Picture…</translation>
    </message>
</context>
<context>
    <name>pnj::TPhysicsPages</name>
    <message>
        <source>バンド図</source>
        <translation>Band diagram</translation>
    </message>
    <message>
        <source>エネルギー [eV]</source>
        <translation>Energy [eV]</translation>
    </message>
    <message>
        <source>電離率</source>
        <translation>Ionisation</translation>
    </message>
    <message>
        <source>電離率 [%]</source>
        <translation>Ionised fraction [%]</translation>
    </message>
    <message>
        <source>Ef(入力中)</source>
        <translation>Ef(new)</translation>
    </message>
    <message>
        <source>Nd1⁺(入力中)</source>
        <translation>Nd1⁺(new)</translation>
    </message>
    <message>
        <source>Na1⁻(入力中)</source>
        <translation>Na1⁻(new)</translation>
    </message>
    <message>
        <source>モデル: %1</source>
        <translation>Model: %1</translation>
    </message>
    <message>
        <source>この計算を消去</source>
        <translation>Remove this calculation</translation>
    </message>
    <message>
        <source>すべて消去</source>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>ワークスペースを保存…</source>
        <translation>Save workspace…</translation>
    </message>
    <message>
        <source>ワークスペースを開く…</source>
        <translation>Open workspace…</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>レポートを PDF で保存…</source>
        <translation>Save report as PDF…</translation>
    </message>
    <message>
        <source>%1、%2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>縮退</source>
        <translation>Degenerate</translation>
    </message>
    <message>
        <source>%1（縮退）</source>
        <translation>%1 (degenerate)</translation>
    </message>
    <message>
        <source>計算するとここに並びます。右クリックで: ワークスペースを開く・保存、PDF レポート、消去</source>
        <translation>Calculations appear here. Right-click to open or save a workspace, save a PDF report or remove</translation>
    </message>
</context>
<context>
    <name>pnj::TQtUserDialogs</name>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
    <message>
        <source>ワークスペース (*.json)</source>
        <translation>Workspace (*.json)</translation>
    </message>
    <message>
        <source>PDF レポート, A4 (*.pdf)</source>
        <translation>PDF report, A4 (*.pdf)</translation>
    </message>
    <message>
        <source>PDF レポート, レター (*.pdf)</source>
        <translation>PDF report, Letter (*.pdf)</translation>
    </message>
</context>
<context>
    <name>pnj::TResultGrid</name>
    <message>
        <source>CSV として保存…</source>
        <translation>Save as CSV…</translation>
    </message>
    <message>
        <source>すべてコピー</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>レポートを PDF で保存…</source>
        <translation>Save report as PDF…</translation>
    </message>
</context>
<context>
    <name>pnj::TTransportColumnsBox</name>
    <message>
        <source>輸送データ (ρ, R_H) として読む</source>
        <translation>Read as transport data (ρ, R_H)</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>抵抗率 ρ [Ω cm]</source>
        <translation>Resistivity ρ [Ω cm]</translation>
    </message>
    <message>
        <source>導電率 σ [S/cm]</source>
        <translation>Conductivity σ [S/cm]</translation>
    </message>
    <message>
        <source>試料電圧 U [V]</source>
        <translation>Sample voltage U [V]</translation>
    </message>
    <message>
        <source>ホール係数 R_H [cm^3/C]</source>
        <translation>Hall coefficient R_H [cm^3/C]</translation>
    </message>
    <message>
        <source>ホール電圧 U_H [V]</source>
        <translation>Hall voltage U_H [V]</translation>
    </message>
    <message>
        <source>K</source>
        <translation>K</translation>
    </message>
    <message>
        <source>°C</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>ρ の列</source>
        <translation>ρ column</translation>
    </message>
    <message>
        <source>ρ の量</source>
        <translation>ρ quantity</translation>
    </message>
    <message>
        <source>ρ の不確かさの列</source>
        <translation>ρ uncertainty column</translation>
    </message>
    <message>
        <source>R_H の列</source>
        <translation>R_H column</translation>
    </message>
    <message>
        <source>R_H の量</source>
        <translation>R_H quantity</translation>
    </message>
    <message>
        <source>R_H の不確かさの列</source>
        <translation>R_H uncertainty column</translation>
    </message>
    <message>
        <source>温度の単位</source>
        <translation>Temperature unit</translation>
    </message>
    <message>
        <source>d [m]</source>
        <translation>d [m]</translation>
    </message>
    <message>
        <source>w [m]</source>
        <translation>w [m]</translation>
    </message>
    <message>
        <source>l [m]</source>
        <translation>l [m]</translation>
    </message>
    <message>
        <source>I [A]</source>
        <translation>I [A]</translation>
    </message>
    <message>
        <source>B [T]</source>
        <translation>B [T]</translation>
    </message>
    <message>
        <source>試料 (電圧の列に)</source>
        <translation>Sample (for voltage columns)</translation>
    </message>
    <message>
        <source>ρ の単位</source>
        <translation>ρ unit</translation>
    </message>
    <message>
        <source>R_H の単位</source>
        <translation>R_H unit</translation>
    </message>
</context>
<context>
    <name>pnj::TTransportFitWindow</name>
    <message>
        <source>輸送フィット</source>
        <translation>Transport fit</translation>
    </message>
    <message>
        <source>T [K]</source>
        <translation>T [K]</translation>
    </message>
    <message>
        <source>log10 ρ [Ω cm]</source>
        <translation>log10 ρ [Ω cm]</translation>
    </message>
    <message>
        <source>R_H [cm^3/C]</source>
        <translation>R_H [cm^3/C]</translation>
    </message>
    <message>
        <source>フィット</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>%1: ρ %2 点、R_H %3 点</source>
        <translation>%1: %2 ρ and %3 R_H values</translation>
    </message>
    <message>
        <source>入力が数値ではありません</source>
        <translation>The inputs are not numbers</translation>
    </message>
    <message>
        <source>χ²/dof = %1 (%2)</source>
        <translation>χ²/dof = %1 (%2)</translation>
    </message>
    <message>
        <source>R_H の符号反転: %1 K (%2 °C)</source>
        <translation>R_H changes sign at %1 K (%2 °C)</translation>
    </message>
    <message>
        <source>決まりません: %1</source>
        <translation>Undetermined: %1</translation>
    </message>
    <message>
        <source>フィットできません</source>
        <translation>The fit failed</translation>
    </message>
    <message>
        <source>測定データを読めません: %1</source>
        <translation>Cannot read the measured data: %1</translation>
    </message>
    <message>
        <source>計算として保持</source>
        <translation>Keep the fit</translation>
    </message>
    <message>
        <source>傾き T [K]:</source>
        <translation>Slope T [K]:</translation>
    </message>
    <message>
        <source>求める</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>温度の範囲を 2 つの正の数 (K) で入れてください</source>
        <translation>Give the temperature range as two positive numbers (K)</translation>
    </message>
    <message>
        <source>範囲に ρ の点がありません</source>
        <translation>No ρ values in the range</translation>
    </message>
    <message>
        <source>範囲の ρ の点が 3 点未満です (%1 点)</source>
        <translation>Fewer than 3 ρ values in the range (%1)</translation>
    </message>
    <message>
        <source>ln(σ T^−3/2): E_A = %1 ± %2 meV (%3 点)</source>
        <translation>ln(σ T^−3/2): E_A = %1 ± %2 meV (%3 values)</translation>
    </message>
</context>
<context>
    <name>pnj::TTransportPage</name>
    <message>
        <source>輸送特性</source>
        <translation>Transport</translation>
    </message>
    <message>
        <source>log10 ρ [Ω cm]</source>
        <translation>log10 ρ [Ω cm]</translation>
    </message>
    <message>
        <source>log10 |R_H| [cm³/C]</source>
        <translation>log10 |R_H| [cm³/C]</translation>
    </message>
    <message>
        <source>横軸 1000/T</source>
        <translation>Axis 1000/T</translation>
    </message>
    <message>
        <source>実線 R_H &gt; 0, 破線 R_H &lt; 0</source>
        <translation>Solid R_H &gt; 0, dashed R_H &lt; 0</translation>
    </message>
    <message>
        <source>1000/T [1/K]</source>
        <translation>1000/T [1/K]</translation>
    </message>
    <message>
        <source>T [K]</source>
        <translation>T [K]</translation>
    </message>
    <message>
        <source>R_H の符号反転: %1 K (%2 °C)</source>
        <translation>R_H changes sign at %1 K (%2 °C)</translation>
    </message>
    <message>
        <source>符号反転なし</source>
        <translation>No sign reversal of R_H</translation>
    </message>
    <message>
        <source>移動度モデルの適用範囲 %1〜%2 K の外</source>
        <translation>outside the mobility model&apos;s range, %1 to %2 K</translation>
    </message>
    <message>
        <source>%1〜%2 K 以外の温度では移動度は外挿</source>
        <translation>mobilities extrapolated outside %1 to %2 K</translation>
    </message>
    <message>
        <source>移動度の温度依存: 成り立つ温度範囲は確かめられていない</source>
        <translation>mobility vs T: the temperatures its laws hold at are not established</translation>
    </message>
    <message>
        <source>%1 は縮退: Conwell–Weisskopf の適用外</source>
        <translation>degenerate at %1: outside Conwell–Weisskopf</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1〜%2 K</source>
        <translation>%1–%2 K</translation>
    </message>
    <message>
        <source>画像として保存…</source>
        <translation>Save as image…</translation>
    </message>
    <message>
        <source>抵抗率 ρ</source>
        <translation>Resistivity ρ</translation>
    </message>
    <message>
        <source>ホール係数 R_H</source>
        <translation>Hall coefficient R_H</translation>
    </message>
</context>
</TS>
