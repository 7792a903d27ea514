<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About this application</source>
        <translation>このアプリケーションについて</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>リリースノート</translation>
    </message>
    <message>
        <source>Plugins</source>
        <translation>プラグイン</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>by</source>
        <translation>開発:</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>リビジョン</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Report bugs to %1</source>
        <translation>不具合のご報告は %1 まで</translation>
    </message>
</context>
<context>
    <name>AbstractAreaTableModel</name>
    <message>
        <source>Area has error</source>
        <translation>エリアにエラーがあります</translation>
    </message>
    <message>
        <source>Area is changed</source>
        <translation>エリアが変更されています</translation>
    </message>
</context>
<context>
    <name>ApplicationSettingsDialog</name>
    <message>
        <source>Application Settings</source>
        <translation>アプリケーション設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>全般</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>モニタ</translation>
    </message>
    <message>
        <source>On connect</source>
        <translation>接続時</translation>
    </message>
    <message>
        <source>Synchronize sensor time</source>
        <translation>センサの時刻を同期する</translation>
    </message>
    <message>
        <source>Connection retries:</source>
        <translation>接続リトライ回数:</translation>
    </message>
    <message>
        <source>times</source>
        <translation>回</translation>
    </message>
    <message>
        <source>Check Communication CRC</source>
        <translation>通信CRCをチェックする</translation>
    </message>
    <message>
        <source>Acquisition</source>
        <translation>データ取得</translation>
    </message>
    <message>
        <source>Distance only support</source>
        <translation>距離データのみ取得する</translation>
    </message>
    <message>
        <source>Prioritize recording (Continuous mode)</source>
        <translation>記録を優先する (連続モード)</translation>
    </message>
    <message>
        <source>Area Settings</source>
        <translation>エリア設定</translation>
    </message>
    <message>
        <source>OnDelay / OffDelay... per Area</source>
        <translation>オンディレイ / オフディレイ… をエリアごとに設定</translation>
    </message>
    <message>
        <source>OnDelay / OffDelay... per Region</source>
        <translation>オンディレイ / オフディレイ… を出力ごとに設定</translation>
    </message>
    <message>
        <source>Plot Style</source>
        <translation>表示スタイル</translation>
    </message>
    <message>
        <source>Distance plotted as area</source>
        <translation>距離を面で表示</translation>
    </message>
    <message>
        <source>Distance plotted with points only</source>
        <translation>距離を点のみで表示</translation>
    </message>
    <message>
        <source>Error distance plotting</source>
        <translation>エラー距離の表示</translation>
    </message>
    <message>
        <source>Plot error distance as Max range</source>
        <translation>エラー距離を最大距離として表示</translation>
    </message>
    <message>
        <source>Plot error distance as zero range</source>
        <translation>エラー距離をゼロとして表示</translation>
    </message>
    <message>
        <source>Input/Output</source>
        <translation>入出力</translation>
    </message>
    <message>
        <source>Inverted inputs state</source>
        <translation>入力状態を反転する</translation>
    </message>
    <message>
        <source>Beep on output</source>
        <translation>出力時にビープ音を鳴らす</translation>
    </message>
    <message>
        <source>Orientation Control</source>
        <translation>向きの調整</translation>
    </message>
    <message>
        <source>One button</source>
        <translation>ワンボタン操作</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>region</source>
        <translation>リージョン</translation>
    </message>
    <message>
        <source>Region</source>
        <comment>a region that drives an output</comment>
        <translation>出力</translation>
    </message>
    <message>
        <source>OnDelay / OffDelay... per %0</source>
        <translation>オンディレイ / オフディレイ… を%0ごとに設定</translation>
    </message>
</context>
<context>
    <name>AraProjectManager</name>
    <message>
        <source>Old Project File</source>
        <translation>旧形式プロジェクトファイル</translation>
    </message>
</context>
<context>
    <name>AraxProjectManager</name>
    <message>
        <source>Project File</source>
        <translation>プロジェクトファイル</translation>
    </message>
    <message>
        <source>Its checksum is missing or does not match its content: the file was changed or damaged after it was saved.</source>
        <translation>チェックサムがないか、内容と一致しません。保存後にファイルが変更されたか、破損しています。</translation>
    </message>
    <message>
        <source>It holds more areas or regions than a sensor does.</source>
        <translation>センサが持てる数より多くのエリアまたはリージョンが含まれています。</translation>
    </message>
</context>
<context>
    <name>AreaActionMemu</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Paste All</source>
        <translation>すべて貼り付け</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <source>Single &amp;Read</source>
        <translation>単独読み込み(&amp;R)</translation>
    </message>
    <message>
        <source>Single &amp;Write</source>
        <translation>単独書き込み(&amp;W)</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Rotate All</source>
        <translation>すべて回転</translation>
    </message>
    <message>
        <source>Copy the current Area</source>
        <translation>現在のエリアをコピー</translation>
    </message>
    <message>
        <source>Cut the current Area</source>
        <translation>現在のエリアを切り取り</translation>
    </message>
    <message>
        <source>Paste into the current Area</source>
        <translation>現在のエリアに貼り付け</translation>
    </message>
    <message>
        <source>Paste into All Areas</source>
        <translation>すべてのエリアに貼り付け</translation>
    </message>
    <message>
        <source>Delete the current Area</source>
        <translation>現在のエリアを削除</translation>
    </message>
    <message>
        <source>Delete All Areas</source>
        <translation>すべてのエリアを削除</translation>
    </message>
    <message>
        <source>Reset the current Area with the reference</source>
        <translation>現在のエリアを基準に戻す</translation>
    </message>
    <message>
        <source>Reset All Areas with their reference</source>
        <translation>すべてのエリアを基準に戻す</translation>
    </message>
    <message>
        <source>Read the current Area from the sensor</source>
        <translation>現在のエリアをセンサから読み込み</translation>
    </message>
    <message>
        <source>Write the current Area to the sensor</source>
        <translation>現在のエリアをセンサへ書き込み</translation>
    </message>
    <message>
        <source>Undo changes</source>
        <translation>変更を元に戻す</translation>
    </message>
    <message>
        <source>Redo changes</source>
        <translation>変更をやり直す</translation>
    </message>
    <message>
        <source>Cannot rotate if detached area is included.</source>
        <translation>分離されたエリアが含まれているため回転できません。</translation>
    </message>
    <message>
        <source>All areas were rotated with %1[deg].</source>
        <translation>すべてのエリアを%1[deg]回転しました。</translation>
    </message>
    <message>
        <source>Please review all areas before writing them.</source>
        <translation>書き込む前にすべてのエリアを確認してください。</translation>
    </message>
    <message>
        <source>Area created with rectangle and area with more than 100 vertices will not rotate.</source>
        <translation>矩形で作成したエリアと頂点が100を超えるエリアは回転しません。</translation>
    </message>
</context>
<context>
    <name>AreaInputMapActionMenu</name>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>すべてリセット</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期値</translation>
    </message>
    <message>
        <source>Default All</source>
        <translation>すべて初期値</translation>
    </message>
</context>
<context>
    <name>AreaInputMapTableModel</name>
    <message>
        <source>Input %0</source>
        <translation>入力 %0</translation>
    </message>
    <message>
        <source>Area %0</source>
        <translation>エリア %0</translation>
    </message>
    <message>
        <source>Area input</source>
        <translation>エリア入力</translation>
    </message>
    <message>
        <source>Area number</source>
        <translation>エリア番号</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
</context>
<context>
    <name>AreaInputMapWidget</name>
    <message>
        <source>Area Input Mapping</source>
        <translation>エリア入力マッピング</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期値</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Sensor device</source>
        <translation>センサデバイス</translation>
    </message>
    <message>
        <source>Sensor not connected</source>
        <translation>センサが接続されていません</translation>
    </message>
    <message>
        <source>Error while writing area input map setting</source>
        <translation>エリア入力マップ設定の書き込み中にエラーが発生しました</translation>
    </message>
    <message>
        <source>The user&apos;s parameters are saved successfully.</source>
        <translation>ユーザーパラメータを保存しました。</translation>
    </message>
    <message>
        <source>The application could not initialize the area input map table.</source>
        <translation>エリア入力マップテーブルを初期化できませんでした。</translation>
    </message>
    <message>
        <source>The parameters have been modified.</source>
        <translation>パラメータが変更されています。</translation>
    </message>
    <message>
        <source>Do you want to discard your changes?</source>
        <translation>変更を破棄しますか？</translation>
    </message>
    <message>
        <source>Area input maps</source>
        <translation>エリア入力マップ</translation>
    </message>
    <message>
        <source>Operation canceled</source>
        <translation>操作はキャンセルされました</translation>
    </message>
    <message>
        <source>No settings have been modified.</source>
        <translation>変更された設定はありません。</translation>
    </message>
    <message>
        <source>Do you want to write settings anyway?</source>
        <translation>それでも設定を書き込みますか？</translation>
    </message>
    <message>
        <source>Reading the area input map</source>
        <translation>エリア入力マップの読み込み</translation>
    </message>
    <message>
        <source>Writing the area input map</source>
        <translation>エリア入力マップの書き込み</translation>
    </message>
    <message>
        <source>The sensor did not confirm the area input map.</source>
        <translation>センサはエリア入力マップを確定していません。</translation>
    </message>
    <message>
        <source>Initializing the area input map</source>
        <translation>エリア入力マップの初期化</translation>
    </message>
    <message>
        <source>the sensor sent no map</source>
        <translation>センサーがマップを送りませんでした</translation>
    </message>
    <message>
        <source>The area input map could not be read: %1.</source>
        <translation>エリア入力マップを読み込めませんでした: %1。</translation>
    </message>
    <message>
        <source>The window keeps its area input map as it was.</source>
        <translation>ウィンドウのエリア入力マップは元のままです。</translation>
    </message>
    <message>
        <source>Taken by the sensor: %1.</source>
        <translation>センサが受け取ったもの: %1。</translation>
    </message>
</context>
<context>
    <name>AreaPreview</name>
    <message>
        <source>No Area</source>
        <translation>エリアなし</translation>
    </message>
    <message>
        <source>Laser OFF</source>
        <translation>レーザーOFF</translation>
    </message>
    <message>
        <source>Output Demo</source>
        <translation>出力デモ</translation>
    </message>
</context>
<context>
    <name>AreaReadWriter</name>
    <message>
        <source>area set</source>
        <translation>エリアセット</translation>
    </message>
    <message>
        <source>area</source>
        <translation>エリア</translation>
    </message>
    <message>
        <source>Area writing had errors: %0 %1, %2
The area was not written to the device.</source>
        <translation>エリアの書き込みでエラーが発生しました: %0 %1, %2
エリアはセンサに書き込まれていません。</translation>
    </message>
</context>
<context>
    <name>AreaTeachingForm</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>リージョン</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>形状</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>ティーチング方式</translation>
    </message>
    <message>
        <source>Merge</source>
        <translation>統合方式</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Simplify the result</source>
        <translation>結果を簡略化する</translation>
    </message>
    <message>
        <source>Teach</source>
        <translation>ティーチング</translation>
    </message>
</context>
<context>
    <name>AreaView</name>
    <message>
        <source>Regions Settings</source>
        <translation>リージョン一覧の設定</translation>
    </message>
</context>
<context>
    <name>AverageMergingMethod</name>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
</context>
<context>
    <name>CheckBoxManager</name>
    <message>
        <source>Checked</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Unchecked</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>ColorButton</name>
    <message>
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
</context>
<context>
    <name>ColorSettingsWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Canvas Settings</source>
        <translation>キャンバス設定</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>エリア</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>線の色</translation>
    </message>
    <message>
        <source>Fill color</source>
        <translation>塗りつぶしの色</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>受光レベル</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>スタイル</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多角形</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>ゼロ</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
</context>
<context>
    <name>ConnectionWidget</name>
    <message>
        <source>Connection manager</source>
        <translation>接続マネージャ</translation>
    </message>
    <message>
        <source>Connecting to sensor...</source>
        <translation>センサに接続しています...</translation>
    </message>
    <message>
        <source>The application could not connect to the sensor.</source>
        <translation>センサに接続できませんでした。</translation>
    </message>
    <message>
        <source>The link to the sensor was lost, and the sensor could not be connected again.</source>
        <translation>センサとの接続が切れ、再接続できませんでした。</translation>
    </message>
    <message>
        <source>Waiting for the sensor to restart</source>
        <translation>センサの再起動待ち</translation>
    </message>
    <message>
        <source>The sensor was not connected again: press Connect once it has restarted.</source>
        <translation>センサには再接続していません。再起動が終わったら「接続」を押してください。</translation>
    </message>
    <message>
        <source>Connecting to the sensor</source>
        <translation>センサへの接続</translation>
    </message>
    <message>
        <source>The sensor was not connected.</source>
        <translation>センサには接続していません。</translation>
    </message>
    <message>
        <source>Waiting for the sensor to restart...</source>
        <translation>センサの再起動を待っています...</translation>
    </message>
</context>
<context>
    <name>ControlsTable</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>csv File(*.csv)</source>
        <translation>CSVファイル(*.csv)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>ファイルを保存</translation>
    </message>
    <message>
        <source>The table could not be exported to &quot;%1&quot;: %2</source>
        <translation>テーブルを「%1」にエクスポートできませんでした: %2</translation>
    </message>
    <message>
        <source>This table takes at most %1 rows, the text holds %2: the table is unchanged.</source>
        <translation>このテーブルに入る行は最大 %1 行ですが、テキストには %2 行あります。テーブルは変更されていません。</translation>
    </message>
    <message>
        <source>The text is longer than %1 characters, more than any coordinate table: the table is unchanged.</source>
        <translation>テキストが %1 文字を超えており、座標テーブルとしては長すぎます。テーブルは変更されていません。</translation>
    </message>
    <message>
        <source>Line %1 lies beyond the region&apos;s range of %2 mm: its point was held at the edge of the range.</source>
        <translation>%1 行目はリージョンの範囲 %2 mm を超えています。その点は範囲の端に留められました。</translation>
    </message>
    <message>
        <source>Line %1 adds no section: it lies beyond the region&apos;s outline.</source>
        <translation>%1 行目は区切りを追加しません。リージョンの輪郭の外にあります。</translation>
    </message>
    <message>
        <source>The region&apos;s sections were fitted to its new outline: %1 of its %2 section boundaries moved.</source>
        <translation>リージョンの区切りを新しい輪郭に合わせました。%2 個の区切りのうち %1 個が移動しました。</translation>
    </message>
    <message>
        <source>Line %1 falls on the region&apos;s centre, which the polygon holds as its last row: it adds no point.</source>
        <translation>%1 行目はリージョンの中心にあります。多角形は中心を最後の行として持つため、点は追加されません。</translation>
    </message>
    <message>
        <source>And %1 more lines like these.</source>
        <translation>ほかに同様の行が %1 行あります。</translation>
    </message>
    <message>
        <source>The table was replaced, with changes:</source>
        <translation>テーブルは置き換えられましたが、次の点が変わりました:</translation>
    </message>
    <message>
        <source>Line %1 is not a pair of numbers separated by a comma, a tab or blanks: the table is unchanged.</source>
        <translation>%1 行目はコンマ、タブまたは空白で区切られた 2 つの数値ではありません。テーブルは変更されていません。</translation>
    </message>
    <message>
        <source>A polygon takes at most %1 points besides its centre, the text holds %2: the table is unchanged.</source>
        <translation>多角形に入る点は中心を除いて最大 %1 点ですが、テキストには %2 点あります。テーブルは変更されていません。</translation>
    </message>
</context>
<context>
    <name>ControlsTableModel</name>
    <message>
        <source>Pt</source>
        <translation>点</translation>
    </message>
    <message>
        <source>R [mm]</source>
        <translation>R [mm]</translation>
    </message>
    <message>
        <source>X [mm]</source>
        <translation>X [mm]</translation>
    </message>
    <message>
        <source>Th [deg]</source>
        <translation>θ [deg]</translation>
    </message>
    <message>
        <source>Y [mm]</source>
        <translation>Y [mm]</translation>
    </message>
    <message>
        <source>R: millimetres from the sensor.</source>
        <translation>R: センサからの距離 (mm)。</translation>
    </message>
    <message>
        <source>X: millimetres to the right of the sensor (to its left when negative), as the plot&apos;s horizontal ruler counts them. The plot&apos;s rotation and mirror apply.</source>
        <translation>X: センサの右方向の距離 (mm)。負の値は左方向です。プロットの横の定規と同じ向きで、プロットの回転と反転が適用されます。</translation>
    </message>
    <message>
        <source>Th: degrees counter-clockwise from the right of the sensor: 0 to its right, 90 ahead, 180 to its left, 270 or -90 behind. The plot&apos;s rotation and mirror apply.</source>
        <translation>Th: センサの右方向から反時計回りの角度 (度)。0 が右、90 が前方、180 が左、270 または -90 が後方です。プロットの回転と反転が適用されます。</translation>
    </message>
    <message>
        <source>Y: millimetres ahead of the sensor (behind it when negative), as the plot&apos;s vertical ruler counts them. The plot&apos;s rotation and mirror apply.</source>
        <translation>Y: センサの前方向の距離 (mm)。負の値は後方です。プロットの縦の定規と同じ向きで、プロットの回転と反転が適用されます。</translation>
    </message>
</context>
<context>
    <name>DirtDetectionPlotWidget</name>
    <message>
        <source>Reading the dirt detection steps</source>
        <translation>汚れ検出ステップの読み込み</translation>
    </message>
</context>
<context>
    <name>ErosionTeachingMethod</name>
    <message>
        <source>Erosion</source>
        <translation>収縮</translation>
    </message>
    <message>
        <source>[mm]</source>
        <translation>[mm]</translation>
    </message>
</context>
<context>
    <name>EthernetConnectionWidgetForm</name>
    <message>
        <source>Ethernet Connection</source>
        <translation>イーサネット接続</translation>
    </message>
    <message>
        <source>192.168.0.10</source>
        <translation>192.168.0.10</translation>
    </message>
    <message>
        <source>Connect to device</source>
        <translation>センサに接続</translation>
    </message>
    <message>
        <source>Disconnect from device</source>
        <translation>センサから切断</translation>
    </message>
</context>
<context>
    <name>FileAreaManager</name>
    <message>
        <source>File Area Manager</source>
        <translation>ファイルエリアマネージャ</translation>
    </message>
    <message>
        <source>Project is saved successfully.</source>
        <translation>プロジェクトを保存しました。</translation>
    </message>
    <message>
        <source>Project could not be saved</source>
        <translation>プロジェクトを保存できませんでした</translation>
    </message>
    <message>
        <source>Project is exported successfully.</source>
        <translation>プロジェクトをエクスポートしました。</translation>
    </message>
    <message>
        <source>Project could not be exported</source>
        <translation>プロジェクトをエクスポートできませんでした</translation>
    </message>
    <message>
        <source>The project file is not valid.</source>
        <translation>プロジェクトファイルが正しくありません。</translation>
    </message>
    <message>
        <source>All supported types (%1)</source>
        <translation>対応するすべての形式 (%1)</translation>
    </message>
    <message>
        <source>Project is imported.</source>
        <translation>プロジェクトをインポートしました。</translation>
    </message>
    <message>
        <source>Opening the project...</source>
        <translation>プロジェクトを開いています...</translation>
    </message>
    <message>
        <source>Its name does not end in .arax or .arx, as a project&apos;s does: it was not read.</source>
        <translation>名前がプロジェクトの拡張子 .arax または .arx で終わっていないため、読み込んでいません。</translation>
    </message>
    <message>
        <source>Its name does not end in the suffix of a format that can be imported: it was not read.</source>
        <translation>名前がインポートできる形式の拡張子で終わっていないため、読み込んでいません。</translation>
    </message>
    <message>
        <source>The project file could not be read.</source>
        <translation>プロジェクトファイルを読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>InputOutputWidget</name>
    <message>
        <source>IOControl</source>
        <translation>I/O制御</translation>
    </message>
    <message>
        <source>Inputs</source>
        <translation>入力</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>エリア</translation>
    </message>
    <message>
        <source>Outputs</source>
        <translation>出力</translation>
    </message>
    <message>
        <source>Clear count</source>
        <translation>カウントをクリア</translation>
    </message>
    <message>
        <source>Output value</source>
        <translation>出力値</translation>
    </message>
</context>
<context>
    <name>IpAddressWidget</name>
    <message>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
</context>
<context>
    <name>LinkLoss</name>
    <message>
        <source>%1 stopped: %2.</source>
        <translation>%1を中断しました: %2。</translation>
    </message>
    <message>
        <source>the sensor stopped answering</source>
        <translation>センサが応答しなくなりました</translation>
    </message>
    <message>
        <source>the link to the sensor was lost</source>
        <translation>センサとの接続が切れました</translation>
    </message>
    <message>
        <source>The sensor stopped answering</source>
        <translation>センサが応答しません</translation>
    </message>
    <message>
        <source>The link to the sensor was lost</source>
        <translation>センサとの接続が切れました</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>it was cancelled</source>
        <translation>キャンセルされました</translation>
    </message>
    <message>
        <source>The sensor&apos;s protection could not be confirmed given back: %1.</source>
        <translation>センサの保護が戻ったことを確認できませんでした: %1。</translation>
    </message>
    <message>
        <source>The window gives the sensor its protection back when the link is taken up again.</source>
        <translation>センサに再び接続した時点で、ウィンドウがセンサの保護を戻します。</translation>
    </message>
    <message>
        <source>the sensor refused the command</source>
        <translation>センサがコマンドを拒否しました</translation>
    </message>
    <message>
        <source>The window asks the sensor again to take its protection back at the next write, the next switch to monitoring mode, a disconnect or the end of the program.</source>
        <translation>ウィンドウは、次の書き込み、次のモニタモードへの切り替え、切断、またはプログラムの終了のときに、もう一度センサに保護を戻すよう求めます。</translation>
    </message>
</context>
<context>
    <name>LogExtractorDownloader</name>
    <message>
        <source>The sensor is not connected.</source>
        <translation>センサが接続されていません。</translation>
    </message>
    <message>
        <source>No output file is set.</source>
        <translation>出力ファイルが設定されていません。</translation>
    </message>
    <message>
        <source>The log file could not be created.</source>
        <translation>ログファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>Log extraction finished with errors.</source>
        <translation>ログ抽出はエラーで終了しました。</translation>
    </message>
    <message>
        <source>No record to extract.</source>
        <translation>抽出するレコードがありません。</translation>
    </message>
    <message>
        <source>Please download the log again.</source>
        <translation>ログをもう一度ダウンロードしてください。</translation>
    </message>
    <message>
        <source>Log extraction stopped by the user</source>
        <translation>ログ抽出はユーザーにより停止されました</translation>
    </message>
    <message>
        <source>Log extraction finished.</source>
        <translation>ログ抽出が完了しました。</translation>
    </message>
    <message>
        <source>Log erase finished with error.</source>
        <translation>ログ消去はエラーで終了しました。</translation>
    </message>
    <message>
        <source>Log erase finished.</source>
        <translation>ログ消去が完了しました。</translation>
    </message>
    <message>
        <source>Log extraction stopped: %1.</source>
        <translation>ログ抽出を中断しました: %1。</translation>
    </message>
    <message>
        <source>%1 of %2 records were saved to the file.</source>
        <translation>%2 件中 %1 件のレコードをファイルに保存しました。</translation>
    </message>
    <message>
        <source>Starting the log download</source>
        <translation>ログのダウンロードの開始</translation>
    </message>
    <message>
        <source>Nothing was downloaded.</source>
        <translation>何もダウンロードしていません。</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>ファイルに書き込めませんでした。</translation>
    </message>
    <message>
        <source>The sensor refused to send record %1 (status %2).</source>
        <translation>センサがレコード %1 の送信を拒否しました（ステータス %2）。</translation>
    </message>
    <message>
        <source>The sensor stopped sending records.</source>
        <translation>センサがレコードの送信をやめました。</translation>
    </message>
</context>
<context>
    <name>LogExtractorWidget</name>
    <message>
        <source>Log Extraction</source>
        <translation>ログ抽出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>スキャン</translation>
    </message>
    <message>
        <source>Include current project</source>
        <translation>現在のプロジェクトを含める</translation>
    </message>
    <message>
        <source>Extraction mode</source>
        <translation>抽出モード</translation>
    </message>
    <message>
        <source>Handshake</source>
        <translation>ハンドシェイク</translation>
    </message>
    <message>
        <source>Last scan count</source>
        <translation>最新スキャン数</translation>
    </message>
    <message>
        <source>Max: %1</source>
        <translation>最大: %1</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>ダウンロード</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Log Extractor</source>
        <translation>ログ抽出</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>連続</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Save Sensor Data</source>
        <translation>センサデータの保存</translation>
    </message>
    <message>
        <source>Log file (*.ubh)</source>
        <translation>ログファイル (*.ubh)</translation>
    </message>
    <message>
        <source>The application is going to clear the SD Card.</source>
        <translation>SDカードの内容を消去します。</translation>
    </message>
    <message>
        <source>The last download saved only %1 of %2 records: the records not saved are lost with the log.</source>
        <translation>前回のダウンロードで保存したのは %2 件中 %1 件のレコードだけです。保存していないレコードはログとともに失われます。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>続行しますか？</translation>
    </message>
    <message>
        <source>Erasing SD log...</source>
        <translation>SDログを消去しています...</translation>
    </message>
    <message>
        <source>SD log erased.</source>
        <translation>SDログを消去しました。</translation>
    </message>
    <message>
        <source>Progress: %1 / %2.  Rate: %3 scan/s. Time left: %4.</source>
        <translation>進捗: %1 / %2。  速度: %3 スキャン/秒。残り時間: %4。</translation>
    </message>
    <message>
        <source>Reading the log size</source>
        <translation>ログサイズの読み込み</translation>
    </message>
    <message>
        <source>Preparing the log extraction</source>
        <translation>ログ抽出の準備</translation>
    </message>
    <message>
        <source>Restoring the sensor&apos;s protection</source>
        <translation>センサの保護状態の復帰</translation>
    </message>
    <message>
        <source>The sensor keeps its protection.</source>
        <translation>センサは保護されたままです。</translation>
    </message>
    <message>
        <source>The sensor has its protection back.</source>
        <translation>センサの保護は元に戻りました。</translation>
    </message>
    <message>
        <source>The sensor&apos;s protection could not be confirmed given back: %1.</source>
        <translation>センサの保護が戻ったことを確認できませんでした: %1。</translation>
    </message>
    <message>
        <source>The window gives the sensor its protection back when the link is taken up again.</source>
        <translation>センサに再び接続した時点で、ウィンドウがセンサの保護を戻します。</translation>
    </message>
    <message>
        <source>the sensor refused the command</source>
        <translation>センサがコマンドを拒否しました</translation>
    </message>
    <message>
        <source>The sensor is asked again to take it back when this window closes.</source>
        <translation>このウィンドウを閉じる時に、センサに保護を戻すよう再び要求します。</translation>
    </message>
    <message>
        <source>The maximum shown (%1 records) is the log size the sensor last reported.</source>
        <translation>表示している最大値（%1 件）は、センサが最後に報告したログサイズです。</translation>
    </message>
</context>
<context>
    <name>LogPlayerWidget</name>
    <message>
        <source>Log Player</source>
        <translation>ログプレーヤー</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進捗</translation>
    </message>
    <message>
        <source>Error state</source>
        <translation>エラー状態</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Skip to Start</source>
        <translation>先頭へ移動</translation>
    </message>
    <message>
        <source>Jump to previous Output change</source>
        <translation>前の出力変化へジャンプ</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Jump to Output change</source>
        <translation>次の出力変化へジャンプ</translation>
    </message>
    <message>
        <source>Skip to Last</source>
        <translation>末尾へ移動</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>マーク</translation>
    </message>
    <message>
        <source>Save mark to file</source>
        <translation>マークをファイルに保存</translation>
    </message>
    <message>
        <source>Open mark file</source>
        <translation>マークファイルを開く</translation>
    </message>
    <message>
        <source>Mark or unmark the scan shown (%1)</source>
        <translation>表示中のスキャンにマークを付ける／外す (%1)</translation>
    </message>
    <message>
        <source>Show only the marked scans</source>
        <translation>マークしたスキャンだけを表示</translation>
    </message>
    <message>
        <source>the areas</source>
        <translation>エリア</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>the area input map</source>
        <translation>エリア入力マップ</translation>
    </message>
    <message>
        <source>Some values of this log&apos;s header are too long to read and were left out: %1. The scans are replayed without them.</source>
        <translation>このログのヘッダーには長すぎて読めない値があり、読み込みませんでした: %1。スキャンはそれらなしで再生されます。</translation>
    </message>
    <message>
        <source>Log mark file</source>
        <translation>ログマークファイル</translation>
    </message>
    <message>
        <source>Save log marks</source>
        <translation>ログマークを保存</translation>
    </message>
    <message>
        <source>Open log marks</source>
        <translation>ログマークを開く</translation>
    </message>
    <message>
        <source>Open Sensor Data</source>
        <translation>センサデータを開く</translation>
    </message>
    <message>
        <source>Log file (*.ubh)</source>
        <translation>ログファイル (*.ubh)</translation>
    </message>
    <message>
        <source>Could not load the selected file.</source>
        <translation>選択したファイルを読み込めませんでした。</translation>
    </message>
    <message>
        <source>The marks could not be saved to &quot;%1&quot;: %2</source>
        <translation>マークを「%1」に保存できませんでした: %2</translation>
    </message>
    <message>
        <source>The log mark file &quot;%1&quot; could not be read: %2</source>
        <translation>ログマークファイル「%1」を読み込めませんでした: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is too large for a log mark file. The marks are unchanged.</source>
        <translation>「%1」はログマークファイルとしては大きすぎます。マークは変更されていません。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a log mark file: &quot;%2&quot; is not a scan position. The marks are unchanged.</source>
        <translation>「%1」はログマークファイルではありません。「%2」はスキャンの位置ではありません。マークは変更されていません。</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>ファイルではありません</translation>
    </message>
    <message>
        <source>The marks were not saved to &quot;%1&quot;: %2 marks make a file larger than a log mark file may be. The file is unchanged.</source>
        <translation>マークを「%1」に保存しませんでした: %2 個のマークではログマークファイルの上限を超える大きさになります。ファイルは変更されていません。</translation>
    </message>
    <message>
        <source>Marks of &quot;%1&quot; left out: %2 outside the records of the open log, %3 repeated.</source>
        <translation>「%1」のマークのうち、開いているログのレコード外の %2 個と重複した %3 個を除外しました。</translation>
    </message>
    <message>
        <source>The log holds no readable record: its lines end in a carriage return alone, which no log is written with.</source>
        <translation>ログに読み取れるレコードがありません: 行末が CR のみになっています。ログがこの形式で書き込まれることはありません。</translation>
    </message>
    <message>
        <source>The log holds no readable record: it ends inside its header, as a recording cut short does.</source>
        <translation>ログに読み取れるレコードがありません: ヘッダーの途中で終わっています。途中で中断された記録はこのようになります。</translation>
    </message>
    <message>
        <source>The log holds no readable record: it ends with its header, before a first scan.</source>
        <translation>ログに読み取れるレコードがありません: ヘッダーで終わっており、スキャンが 1 件もありません。</translation>
    </message>
</context>
<context>
    <name>LogRecorderWidget</name>
    <message>
        <source>Log Recorder</source>
        <translation>ログレコーダー</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Please select the save destination!</source>
        <translation>保存先を選択してください。</translation>
    </message>
    <message>
        <source>Start recording to Log file</source>
        <translation>ログファイルへの記録を開始</translation>
    </message>
    <message>
        <source>Stop recording</source>
        <translation>記録を停止</translation>
    </message>
    <message>
        <source>Scan limit:</source>
        <translation>スキャン上限:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>経過時間:</translation>
    </message>
    <message>
        <source>Scan count:</source>
        <translation>スキャン数:</translation>
    </message>
    <message>
        <source>Skip count:</source>
        <translation>スキップ数:</translation>
    </message>
    <message>
        <source>Log file (*.ubh)</source>
        <translation>ログファイル (*.ubh)</translation>
    </message>
    <message>
        <source>CSV file (*.csv)</source>
        <translation>CSV ファイル (*.csv)</translation>
    </message>
    <message>
        <source>MS Excel file (*.xls)</source>
        <translation>MS Excel ファイル (*.xls)</translation>
    </message>
    <message>
        <source>Save Sensor Data</source>
        <translation>センサデータの保存</translation>
    </message>
    <message>
        <source>This file could not be created.</source>
        <translation>このファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>Sensor data is saved in a file ending in .ubh, .csv or .xls.</source>
        <translation>センサデータは拡張子が .ubh、.csv または .xls のファイルに保存します。</translation>
    </message>
    <message>
        <source>%1 scans were saved.</source>
        <translation>%1 スキャンを保存しました。</translation>
    </message>
    <message>
        <source>The recording stopped early.
%1
%2</source>
        <translation>記録が途中で停止しました。
%1
%2</translation>
    </message>
    <message>
        <source>%1 scans</source>
        <translation>%1 スキャン</translation>
    </message>
    <message>
        <source>The target disk does not have the required %1Mb of free space,
you have only %2Mb.</source>
        <translation>保存先のディスクには必要な %1Mb の空き容量がありません。
空き容量は %2Mb だけです。</translation>
    </message>
    <message>
        <source>Knowing you have %1% of free space,
you can record approximately %2 hours.</source>
        <translation>空き容量は %1% です。
約 %2 時間記録できます。</translation>
    </message>
    <message>
        <source>An Excel workbook holds at most %1 scans: the recording stops there.</source>
        <translation>Excel ブックに入るのは %1 スキャンまでです。記録はそこで止まります。</translation>
    </message>
</context>
<context>
    <name>LogRecordsModel</name>
    <message>
        <source>Timestamp</source>
        <translation>タイムスタンプ</translation>
    </message>
    <message>
        <source>IN</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>OUT</source>
        <translation>OUT</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Log Time</source>
        <translation>ログ時刻</translation>
    </message>
    <message>
        <source>Power on Count</source>
        <translation>電源投入回数</translation>
    </message>
    <message>
        <source>Marked</source>
        <translation>マーク済み</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>メインウィンドウ</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>新規作成(&amp;N)...</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>&amp;Connections</source>
        <translation>接続(&amp;C)</translation>
    </message>
    <message>
        <source>Interfaces</source>
        <translation>インターフェース</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>言語(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>デバッグ(&amp;D)</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>ツールバー</translation>
    </message>
    <message>
        <source>toolBar_2</source>
        <translation>ツールバー 2</translation>
    </message>
    <message>
        <source>toolBar_4</source>
        <translation>ツールバー 4</translation>
    </message>
    <message>
        <source>Data table</source>
        <translation>データテーブル</translation>
    </message>
    <message>
        <source>Edition controls</source>
        <translation>編集コントロール</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>エリア</translation>
    </message>
    <message>
        <source>Regions</source>
        <translation>リージョン</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>I/O Simulation</source>
        <translation>I/Oシミュレーション</translation>
    </message>
    <message>
        <source>Log Player</source>
        <translation>ログプレーヤー</translation>
    </message>
    <message>
        <source>Log Recorder</source>
        <translation>ログレコーダー</translation>
    </message>
    <message>
        <source>Master Slave I/O</source>
        <translation>マスター/スレーブ I/O</translation>
    </message>
    <message>
        <source>Area Input Mapping</source>
        <translation>エリア入力マッピング</translation>
    </message>
    <message>
        <source>View Layer</source>
        <translation>表示レイヤー</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>&amp;About Skarnel</source>
        <translation>Skarnel について(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>開く(&amp;O)...</translation>
    </message>
    <message>
        <source>&amp;Save...</source>
        <translation>保存(&amp;S)...</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>名前を付けて保存(&amp;A)...</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>印刷(&amp;P)</translation>
    </message>
    <message>
        <source>Edition</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>モニタ</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>マニュアル</translation>
    </message>
    <message>
        <source>Play</source>
        <comment>the live scan</comment>
        <translation>ライブ計測</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>記録</translation>
    </message>
    <message>
        <source>Replay</source>
        <translation>ログ再生</translation>
    </message>
    <message>
        <source>Write All Settings</source>
        <translation>すべての設定を書き込み</translation>
    </message>
    <message>
        <source>Read All Settings</source>
        <translation>すべての設定を読み込み</translation>
    </message>
    <message>
        <source>Time Synchronization</source>
        <translation>時刻同期</translation>
    </message>
    <message>
        <source>Serial connection</source>
        <translation>シリアル接続</translation>
    </message>
    <message>
        <source>Ethernet connection</source>
        <translation>イーサネット接続</translation>
    </message>
    <message>
        <source>Sensor Information</source>
        <translation>センサ情報</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>受光強度</translation>
    </message>
    <message>
        <source>Application Settings</source>
        <translation>アプリケーション設定</translation>
    </message>
    <message>
        <source>Soft Reboot</source>
        <translation>ソフトリブート</translation>
    </message>
    <message>
        <source>Error Erase</source>
        <translation>エラー消去</translation>
    </message>
    <message>
        <source>Hysteresis mode</source>
        <translation>ヒステリシスモード</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Log Extraction</source>
        <translation>ログ抽出</translation>
    </message>
    <message>
        <source>Master Slave Settings</source>
        <translation>マスター/スレーブ設定</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Sensor Settings Report</source>
        <translation>センサ設定レポート</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>About Skarnel</source>
        <translation>Skarnel について</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Edit [Ctrl+Alt+E]</source>
        <translation>編集 [Ctrl+Alt+E]</translation>
    </message>
    <message>
        <source>Ctrl+Alt+E</source>
        <translation>Ctrl+Alt+E</translation>
    </message>
    <message>
        <source>Monitor [Ctrl+Alt+M]</source>
        <translation>モニタ [Ctrl+Alt+M]</translation>
    </message>
    <message>
        <source>Ctrl+Alt+M</source>
        <translation>Ctrl+Alt+M</translation>
    </message>
    <message>
        <source>Ctrl+M</source>
        <translation>Ctrl+M</translation>
    </message>
    <message>
        <source>Settings [Ctrl+Alt+S]</source>
        <translation>設定 [Ctrl+Alt+S]</translation>
    </message>
    <message>
        <source>Ctrl+Alt+S</source>
        <translation>Ctrl+Alt+S</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>Write to sensor</source>
        <translation>センサへ書き込み</translation>
    </message>
    <message>
        <source>Ctrl+Shift+W</source>
        <translation>Ctrl+Shift+W</translation>
    </message>
    <message>
        <source>Read from sensor</source>
        <translation>センサから読み込み</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation>Ctrl+Shift+T</translation>
    </message>
    <message>
        <source>Ctrl+Shift+I</source>
        <translation>Ctrl+Shift+I</translation>
    </message>
    <message>
        <source>I/O Simulation [Ctrl+Alt+I]</source>
        <translation>I/Oシミュレーション [Ctrl+Alt+I]</translation>
    </message>
    <message>
        <source>Ctrl+Alt+I</source>
        <translation>Ctrl+Alt+I</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <translation>Alt+D</translation>
    </message>
    <message>
        <source>Alt+I</source>
        <translation>Alt+I</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Area Input Mapping is active</source>
        <translation>エリア入力マッピング：有効</translation>
    </message>
    <message>
        <source>Edition mode</source>
        <translation>編集モード</translation>
    </message>
    <message>
        <source>Monitor mode</source>
        <translation>モニタモード</translation>
    </message>
    <message>
        <source>Sensor connected</source>
        <translation>センサ接続中</translation>
    </message>
    <message>
        <source>Sensor disconnected</source>
        <translation>センサ未接続</translation>
    </message>
    <message>
        <source>Unknown state</source>
        <translation>状態不明</translation>
    </message>
    <message>
        <source>Error state</source>
        <translation>エラー状態</translation>
    </message>
    <message>
        <source>Protection state</source>
        <translation>保護状態</translation>
    </message>
    <message>
        <source>No Protection state</source>
        <translation>非保護状態</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型式</translation>
    </message>
    <message>
        <source>Serial</source>
        <comment>serial number</comment>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>ファームウェア</translation>
    </message>
    <message>
        <source>- Area Settings</source>
        <translation>- エリア設定</translation>
    </message>
    <message>
        <source>- Sensor Settings</source>
        <translation>- センサ設定</translation>
    </message>
    <message>
        <source>- Area Input Mapping Settings</source>
        <translation>- エリア入力マッピング設定</translation>
    </message>
    <message>
        <source>The current project has been modified.</source>
        <translation>現在のプロジェクトは変更されています。</translation>
    </message>
    <message>
        <source>The following sections are changed:</source>
        <translation>次の項目が変更されています:</translation>
    </message>
    <message>
        <source>Do you want to discard your changes?</source>
        <translation>変更を破棄しますか？</translation>
    </message>
    <message>
        <source>You are going to modify the content of the sensor.</source>
        <translation>センサの内容を変更しようとしています。</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>続行しますか？</translation>
    </message>
    <message>
        <source>Your current project has changes.</source>
        <translation>現在のプロジェクトに変更があります。</translation>
    </message>
    <message>
        <source>Your current project has changes on edit screen.</source>
        <translation>現在のプロジェクトの編集画面に変更があります。</translation>
    </message>
    <message>
        <source>Do you want to load all settings from the sensor anyway?</source>
        <translation>それでもセンサからすべての設定を読み込みますか？</translation>
    </message>
    <message>
        <source>Connextion to the sensor failed</source>
        <translation>センサへの接続に失敗しました</translation>
    </message>
    <message>
        <source>The connected sensor and the current project have different area count.
The current area count will be adjusted.</source>
        <translation>接続されたセンサと現在のプロジェクトのエリア数が異なります。
現在のエリア数を調整します。</translation>
    </message>
    <message>
        <source>The current project is for %1.
The connected sensor&apos;s maximum distance is the valid range.
Please review all areas before writing them.</source>
        <translation>現在のプロジェクトは %1 用です。
接続されたセンサの最大距離が有効範囲になります。
書き込む前にすべてのエリアを確認してください。</translation>
    </message>
    <message>
        <source>The current project has incompatible settings with the connected sensor.
Per area parameters setting is active.
The application setting is switched to per %0 parameters.</source>
        <translation>現在のプロジェクトには接続されたセンサと互換性のない設定があります。
エリアごとのパラメータ設定が有効です。
アプリケーション設定を%0ごとのパラメータに切り替えます。</translation>
    </message>
    <message>
        <source>Region</source>
        <translation>リージョン</translation>
    </message>
    <message>
        <source>region</source>
        <translation>リージョン</translation>
    </message>
    <message>
        <source>The sensor is taking too long to initialize itself</source>
        <translation>センサの初期化に時間がかかりすぎています</translation>
    </message>
    <message>
        <source>The sensor&apos;s information could not be received.
Please check that your sensor supports area setting.</source>
        <translation>センサの情報を受信できませんでした。
センサがエリア設定に対応しているか確認してください。</translation>
    </message>
    <message>
        <source>The connected sensor is not supported.</source>
        <translation>接続されたセンサはサポートされていません。</translation>
    </message>
    <message>
        <source>The sensor&apos;s parameters could not be received.</source>
        <translation>センサのパラメータを受信できませんでした。</translation>
    </message>
    <message>
        <source>Waiting for sensor ready state...</source>
        <translation>センサの準備完了を待っています...</translation>
    </message>
    <message>
        <source>The sensor is unpluged from the computer.
The application is closing the connection.</source>
        <translation>センサがコンピュータから取り外されました。
接続を閉じます。</translation>
    </message>
    <message>
        <source>The sensor is in error state.
Sensor state: %1
Monitoring is not possible in this state.</source>
        <translation>センサはエラー状態です。
センサ状態: %1
この状態ではモニタリングできません。</translation>
    </message>
    <message>
        <source>The last_error information is now reset to 0.</source>
        <translation>last_error 情報を 0 にリセットしました。</translation>
    </message>
    <message>
        <source>Could not rest The last_error information.</source>
        <translation>last_error 情報をリセットできませんでした。</translation>
    </message>
    <message>
        <source>You are going to reboot the sensor.</source>
        <translation>センサを再起動します。</translation>
    </message>
    <message>
        <source>The sensor will be disconnected</source>
        <translation>センサとの接続は切断されます</translation>
    </message>
    <message>
        <source>Do you want to continue with rebooting the sensor?</source>
        <translation>センサの再起動を続けますか？</translation>
    </message>
    <message>
        <source>The sensor reboot failed.</source>
        <translation>センサの再起動に失敗しました。</translation>
    </message>
    <message>
        <source>Sensor rebooted.</source>
        <translation>センサを再起動しました。</translation>
    </message>
    <message>
        <source>Do you want to reconnect to the sensor?</source>
        <translation>センサに再接続しますか？</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF ファイル</translation>
    </message>
    <message>
        <source>Report created successfully.</source>
        <translation>レポートを作成しました。</translation>
    </message>
    <message>
        <source>Report could not be created.</source>
        <translation>レポートを作成できませんでした。</translation>
    </message>
    <message>
        <source>The library that prints reports is missing or could not be loaded (%1). Install the program again to print reports.</source>
        <translation>レポートを印刷するライブラリが見つからないか、読み込めませんでした (%1)。レポートを印刷するには、プログラムをインストールし直してください。</translation>
    </message>
    <message>
        <source>The application could not open the manual file in %1.</source>
        <translation>%1 のマニュアルファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Import Project</source>
        <translation>プロジェクトのインポート</translation>
    </message>
    <message>
        <source>Export Project</source>
        <translation>プロジェクトのエクスポート</translation>
    </message>
    <message>
        <source>The current area is Unset</source>
        <translation>現在のエリアは未設定です</translation>
    </message>
    <message>
        <source>The current area is Output Demo and No Laser emission type.</source>
        <translation>現在のエリアは出力デモ（レーザー発光なし）タイプです。</translation>
    </message>
    <message>
        <source>The current area is No Laser emission type</source>
        <translation>現在のエリアはレーザー発光なしタイプです</translation>
    </message>
    <message>
        <source>X: %1[mm], Y: %2[mm] | R: %3[mm], Th: %4[deg] | Step: %5</source>
        <translation>X: %1[mm], Y: %2[mm] | R: %3[mm], Th: %4[deg] | ステップ: %5</translation>
    </message>
    <message>
        <source>The application could not switch to Edition mode.</source>
        <translation>アプリケーションを編集モードに切り替えられませんでした。</translation>
    </message>
    <message>
        <source>You are recording sensor data output.
Please stop recording before moving to the Edition Mode.</source>
        <translation>センサのデータ出力を記録中です。
編集モードに切り替える前に記録を停止してください。</translation>
    </message>
    <message>
        <source>The sensor could not be set to monitoring mode.</source>
        <translation>センサをモニタリングモードに設定できませんでした。</translation>
    </message>
    <message>
        <source>The opened project is for a different sensor.</source>
        <translation>開いたプロジェクトは別のセンサ用です。</translation>
    </message>
    <message>
        <source> The connected sensor: %1 
 The file sensor: %2</source>
        <translation> 接続されたセンサ: %1 
 ファイルのセンサ: %2</translation>
    </message>
    <message>
        <source>The project file is not supported in the current version.</source>
        <translation>このプロジェクトファイルは現在のバージョンではサポートされていません。</translation>
    </message>
    <message>
        <source>the project file is for %1</source>
        <translation>このプロジェクトファイルは %1 用です</translation>
    </message>
    <message>
        <source>The project file is for %1.</source>
        <translation>このプロジェクトファイルは %1 用です。</translation>
    </message>
    <message>
        <source>The connected sensor&apos;s maximum distance is the valid range.</source>
        <translation>接続されたセンサの最大距離が有効範囲になります。</translation>
    </message>
    <message>
        <source>Please review all areas before writing them.</source>
        <translation>書き込む前にすべてのエリアを確認してください。</translation>
    </message>
    <message>
        <source>The connected sensor does not support detached area mode.</source>
        <translation>接続されたセンサは分離エリアモードに対応していません。</translation>
    </message>
    <message>
        <source>Please check all the area settings before writing them to the sensor.</source>
        <translation>センサに書き込む前にすべてのエリア設定を確認してください。</translation>
    </message>
    <message>
        <source>Save Project</source>
        <translation>プロジェクトを保存</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>プロジェクトを開く</translation>
    </message>
    <message>
        <source>Save to %1</source>
        <translation>%1 に保存</translation>
    </message>
    <message>
        <source>The application is quitting.</source>
        <translation>アプリケーションを終了します。</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>変更を保存しますか？</translation>
    </message>
    <message>
        <source>This log file is not supported.</source>
        <translation>このログファイルはサポートされていません。</translation>
    </message>
    <message>
        <source>Log files for different products cannot be played while a sensor is connected.</source>
        <translation>センサの接続中は、別の製品のログファイルを再生できません。</translation>
    </message>
    <message>
        <source>Connected: %1</source>
        <translation>接続中: %1</translation>
    </message>
    <message>
        <source>Log file : %1</source>
        <translation>ログファイル : %1</translation>
    </message>
    <message>
        <source>The log file is for (%1).</source>
        <translation>このログファイルは (%1) 用です。</translation>
    </message>
    <message>
        <source>It is not compatible with the current project.</source>
        <translation>現在のプロジェクトとは互換性がありません。</translation>
    </message>
    <message>
        <source>Do you want to switch the current project?</source>
        <translation>現在のプロジェクトを切り替えますか？</translation>
    </message>
    <message>
        <source>Not set</source>
        <translation>未設定</translation>
    </message>
    <message>
        <source>Connecting to the sensor</source>
        <translation>センサへの接続</translation>
    </message>
    <message>
        <source>Setting the sensor&apos;s clock</source>
        <translation>センサ時計の設定</translation>
    </message>
    <message>
        <source>Press Connect to try again.</source>
        <translation>もう一度試すには「接続」を押してください。</translation>
    </message>
    <message>
        <source>Erasing the sensor&apos;s last error</source>
        <translation>センサの最新エラーの消去</translation>
    </message>
    <message>
        <source>Restarting the sensor</source>
        <translation>センサの再起動</translation>
    </message>
    <message>
        <source>Switching to edition mode</source>
        <translation>編集モードへの切り替え</translation>
    </message>
    <message>
        <source>Switching to monitoring mode</source>
        <translation>モニタリングモードへの切り替え</translation>
    </message>
    <message>
        <source>Reading all settings from the sensor</source>
        <translation>センサからのすべての設定の読み込み</translation>
    </message>
    <message>
        <source>the sensor settings</source>
        <translation>センサ設定</translation>
    </message>
    <message>
        <source>the area input map</source>
        <translation>エリア入力マップ</translation>
    </message>
    <message>
        <source>Not read either: %1.</source>
        <translation>次も読み込まれていません: %1。</translation>
    </message>
    <message>
        <source>Ending the work with the sensor</source>
        <translation>センサとの作業の終了</translation>
    </message>
    <message>
        <source>Writing all settings to the sensor</source>
        <translation>センサへのすべての設定の書き込み</translation>
    </message>
    <message>
        <source>Not written either: %1.</source>
        <translation>次も書き込まれていません: %1。</translation>
    </message>
    <message>
        <source>Reading the master/slave addresses</source>
        <translation>マスター/スレーブのアドレスの読み込み</translation>
    </message>
    <message>
        <source>The manual is the file %1, but no application to open PDF files is installed. Install a PDF viewer, or open the file with a program that reads PDF files.</source>
        <translation>マニュアルはファイル %1 ですが、PDF ファイルを開くアプリケーションがインストールされていません。PDF ビューアをインストールするか、PDF ファイルを読めるプログラムでこのファイルを開いてください。</translation>
    </message>
    <message>
        <source>Nothing was read from the sensor, and it was disconnected.</source>
        <translation>センサからは何も読み込まず、接続を切りました。</translation>
    </message>
    <message>
        <source>The project was left as it was, and the sensor was disconnected.</source>
        <translation>プロジェクトはそのままにし、センサとの接続を切りました。</translation>
    </message>
    <message>
        <source>The sensor&apos;s protection could not be given back: %1.</source>
        <translation>センサの保護を戻せませんでした: %1。</translation>
    </message>
    <message>
        <source>the sensor is not connected</source>
        <translation>センサが接続されていません</translation>
    </message>
    <message>
        <source>The sensor does not protect its field until its protection is given back or it restarts.</source>
        <translation>保護を戻すかセンサを再起動するまで、センサは検出範囲を保護しません。</translation>
    </message>
    <message>
        <source>Do you want to quit anyway?</source>
        <translation>それでも終了しますか？</translation>
    </message>
    <message>
        <source>the sensor refused the command</source>
        <translation>センサがコマンドを拒否しました</translation>
    </message>
    <message>
        <source>The sensor&apos;s last error was not erased.</source>
        <translation>センサの最後のエラーは消去していません。</translation>
    </message>
    <message>
        <source>The sensor was not restarted.</source>
        <translation>センサは再起動していません。</translation>
    </message>
    <message>
        <source>The sensor was not asked to restart.</source>
        <translation>センサに再起動を指示していません。</translation>
    </message>
    <message>
        <source>The sensor received the restart command and stopped answering: it is restarting.</source>
        <translation>センサは再起動のコマンドを受け取り、応答しなくなりました。再起動中です。</translation>
    </message>
    <message>
        <source>The sensor had already taken the restart command: it is restarting.</source>
        <translation>センサはすでに再起動のコマンドを受け取っていました。再起動中です。</translation>
    </message>
    <message>
        <source>Reading the sensor for the report</source>
        <translation>レポートのためのセンサの読み込み</translation>
    </message>
    <message>
        <source>The report was not created.</source>
        <translation>レポートは作成していません。</translation>
    </message>
    <message>
        <source>The sensor&apos;s areas could not all be read.</source>
        <translation>センサのエリアをすべては読み込めませんでした。</translation>
    </message>
    <message>
        <source>The sensor keeps its protection, and the window stays in monitoring mode.</source>
        <translation>センサは保護されたままで、ウィンドウはモニタモードのままです。</translation>
    </message>
    <message>
        <source>Enter or Cancel keeps your changes and starts no new project.</source>
        <translation>Enter キーまたは［キャンセル］では、変更を残し、新しいプロジェクトは作りません。</translation>
    </message>
    <message>
        <source>Enter or Cancel keeps your changes and opens no project.</source>
        <translation>Enter キーまたは［キャンセル］では、変更を残し、プロジェクトは開きません。</translation>
    </message>
    <message>
        <source>Enter or Cancel keeps your changes and imports nothing.</source>
        <translation>Enter キーまたは［キャンセル］では、変更を残し、何もインポートしません。</translation>
    </message>
    <message>
        <source>Enter or Cancel keeps your changes and reads nothing from the sensor.</source>
        <translation>Enter キーまたは［キャンセル］では、変更を残し、センサから何も読み込みません。</translation>
    </message>
    <message>
        <source>Enter or Cancel keeps your changes and takes none of the log&apos;s project.</source>
        <translation>Enter キーまたは［キャンセル］では、変更を残し、ログのプロジェクトは何も読み込みません。</translation>
    </message>
    <message>
        <source>The protection of the sensor at %1 could not be given back: %2.</source>
        <translation>%1 のセンサの保護を戻せませんでした: %2。</translation>
    </message>
    <message>
        <source>The sensor&apos;s protection could not be confirmed given back: %1.</source>
        <translation>センサの保護が戻ったことを確認できませんでした: %1。</translation>
    </message>
    <message>
        <source>The window stays in monitoring mode and gives the sensor its protection back when the link is taken up again.</source>
        <translation>ウィンドウはモニタモードのままで、センサに再び接続した時点でセンサの保護を戻します。</translation>
    </message>
    <message>
        <source>The window stays in monitoring mode.</source>
        <translation>ウィンドウはモニタモードのままです。</translation>
    </message>
    <message>
        <source>The sensor left its protection, and then %1.</source>
        <translation>センサは保護を解除し、その後 %1。</translation>
    </message>
    <message>
        <source>Whether the sensor left its protection is not known: %1.</source>
        <translation>センサが保護を解除したかどうかは分かりません: %1。</translation>
    </message>
    <message>
        <source>The sensor was not asked to leave its protection: %1.</source>
        <translation>センサには保護の解除を求めていません: %1。</translation>
    </message>
    <message>
        <source>The sensor did not answer in time and was given its protection back; the window stays in monitoring mode.</source>
        <translation>センサが時間内に応答しなかったため、センサの保護を戻しました。ウィンドウはモニタモードのままです。</translation>
    </message>
    <message>
        <source>Whether the sensor left its protection is not known: it did not answer.</source>
        <translation>センサが保護を解除したかどうかは分かりません: センサが応答しませんでした。</translation>
    </message>
    <message>
        <source>The window stays in monitoring mode and asks the sensor again to take its protection back.</source>
        <translation>ウィンドウはモニタモードのままで、センサに保護へ戻るよう再度求めます。</translation>
    </message>
    <message>
        <source>The sensor refused the command and keeps its protection; the window stays in monitoring mode.</source>
        <translation>センサがコマンドを拒否したため、センサは保護されたままです。ウィンドウはモニタモードのままです。</translation>
    </message>
    <message>
        <source>The sensor had already taken its protection back: the window is in monitoring mode.</source>
        <translation>センサはすでに保護に戻っていました: ウィンドウはモニタモードです。</translation>
    </message>
    <message>
        <source>Whether the sensor took its protection back is not known: %1.</source>
        <translation>センサが保護に戻ったかどうかは分かりません: %1。</translation>
    </message>
    <message>
        <source>The window is in monitoring mode and gives the sensor its protection back when the link is taken up again.</source>
        <translation>ウィンドウはモニタモードで、センサに再び接続した時点でセンサの保護を戻します。</translation>
    </message>
    <message>
        <source>Whether the sensor took its protection back is not known: it did not answer.</source>
        <translation>センサが保護に戻ったかどうかは分かりません: センサが応答しませんでした。</translation>
    </message>
    <message>
        <source>The window stays in edition mode and gives the sensor its protection back at the next switch to monitoring mode, a disconnect or the end of the program.</source>
        <translation>ウィンドウは編集モードのままで、次のモニタモードへの切り替え、切断、またはプログラムの終了時にセンサの保護を戻します。</translation>
    </message>
    <message>
        <source>The sensor refused to take its protection back and stays out of it; the window stays in edition mode.</source>
        <translation>センサが保護に戻ることを拒否したため、センサは保護されていないままです。ウィンドウは編集モードのままです。</translation>
    </message>
    <message>
        <source>The sensor refused to take its protection back and stays out of it; the window is in edition mode.</source>
        <translation>センサが保護に戻ることを拒否したため、センサは保護されていないままです。ウィンドウは編集モードです。</translation>
    </message>
    <message>
        <source>The window keeps its areas and settings as they were.</source>
        <translation>ウィンドウのエリアとセンサ設定は読み込み前のままです。</translation>
    </message>
    <message>
        <source>The window keeps its areas, settings and area input map as they were.</source>
        <translation>ウィンドウのエリア、センサ設定、エリア入力マップは読み込み前のままです。</translation>
    </message>
    <message>
        <source>the areas</source>
        <translation>エリア</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>書き込まれなかったもの: %1。</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>読み込めなかったもの: %1。</translation>
    </message>
    <message>
        <source>- Areas %1 to %2 (the connected sensor has %3 areas)</source>
        <translation>- エリア %1～%2（接続したセンサのエリアは %3 個です）</translation>
    </message>
    <message>
        <source>- Area %1 (the connected sensor has %2 areas)</source>
        <translation>- エリア %1（接続したセンサのエリアは %2 個です）</translation>
    </message>
    <message>
        <source>- Regions %1 to %2 of every area (the connected sensor has %3 per area)</source>
        <translation>- 各エリアの領域 %1～%2（接続したセンサの領域はエリアごとに %3 個です）</translation>
    </message>
    <message>
        <source>- The areas&apos; parameters that the %1 does not have: %2</source>
        <translation>- %1 にないエリアのパラメータ: %2</translation>
    </message>
    <message>
        <source>- The sensor settings that the %1 does not have: %2</source>
        <translation>- %1 にないセンサ設定: %2</translation>
    </message>
    <message>
        <source>- The area input map (the %1 has none)</source>
        <translation>- エリア入力マップ（%1 にはありません）</translation>
    </message>
    <message>
        <source>The connected sensor is a %1; the current project is for %2.</source>
        <translation>接続したセンサは %1 ですが、現在のプロジェクトは %2 用です。</translation>
    </message>
    <message>
        <source>Kept with this sensor, the project takes its model&apos;s form and loses:</source>
        <translation>このセンサで使い続けると、プロジェクトはその機種の形に変わり、次のものが失われます:</translation>
    </message>
    <message>
        <source>Cancel: disconnect; the project stays as it is.</source>
        <translation>キャンセル: 切断します。プロジェクトはそのままです。</translation>
    </message>
    <message>
        <source>OK: keep the project in the sensor&apos;s model&apos;s form.</source>
        <translation>OK: プロジェクトをセンサの機種の形にして使い続けます。</translation>
    </message>
    <message>
        <source>Yes: load all settings from the sensor in place of the project.</source>
        <translation>はい: プロジェクトに代えて、センサからすべての設定を読み込みます。</translation>
    </message>
    <message>
        <source>No: keep the project in the sensor&apos;s model&apos;s form.</source>
        <translation>いいえ: プロジェクトをセンサの機種の形にして使い続けます。</translation>
    </message>
    <message>
        <source> Its file is left as it is.</source>
        <comment>follows a sentence: begins with the space, if any, between</comment>
        <translation>そのファイルは変更されません。</translation>
    </message>
    <message>
        <source>- Region %1 of every area (the connected sensor has %2 per area)</source>
        <translation>- 各エリアの領域 %1（接続したセンサの領域はエリアごとに %2 個です）</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the names of a list</comment>
        <translation>、</translation>
    </message>
</context>
<context>
    <name>MasterSlaveIOItem</name>
    <message>
        <source>IP address</source>
        <translation>IPアドレス</translation>
    </message>
</context>
<context>
    <name>MasterSlaveIOWidget</name>
    <message>
        <source>Master Slave I/O</source>
        <translation>マスター/スレーブ I/O</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>マスター</translation>
    </message>
    <message>
        <source>Slave %1</source>
        <translation>スレーブ %1</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>スレーブ</translation>
    </message>
    <message>
        <source>Device role is Independent</source>
        <translation>このセンサは単独で動作しています</translation>
    </message>
</context>
<context>
    <name>MinMaxSpinBox</name>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
</context>
<context>
    <name>MinimumMergingMethod</name>
    <message>
        <source>Minimum</source>
        <translation>最小</translation>
    </message>
</context>
<context>
    <name>MonitorReportWidget</name>
    <message>
        <source>Sensor Settings Report</source>
        <translation>センサ設定レポート</translation>
    </message>
    <message>
        <source>Sensor information</source>
        <translation>センサ情報</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>製品名</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>ファームウェアバージョン</translation>
    </message>
    <message>
        <source>Sensor Status</source>
        <translation>センサ状態</translation>
    </message>
    <message>
        <source>Parameter settings</source>
        <translation>パラメータ設定</translation>
    </message>
    <message>
        <source>Parameter name</source>
        <translation>パラメータ名</translation>
    </message>
    <message>
        <source>Parameter value</source>
        <translation>設定値</translation>
    </message>
    <message>
        <source>Area input mapping settings</source>
        <translation>エリア入力マッピング設定</translation>
    </message>
    <message>
        <source>Input number</source>
        <translation>入力番号</translation>
    </message>
    <message>
        <source>Area number</source>
        <translation>エリア番号</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>入力 %1</translation>
    </message>
    <message>
        <source>Area %1</source>
        <translation>エリア %1</translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation>エリア設定</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>メモ</translation>
    </message>
    <message>
        <source>Read from the sensor</source>
        <translation>センサから読み込んだ日時</translation>
    </message>
</context>
<context>
    <name>NoneMergingMethod</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
</context>
<context>
    <name>OperationProgress</name>
    <message>
        <source>Operation Progress</source>
        <translation>処理の進行状況</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Processing... %1/%2</source>
        <translation>処理中... %1/%2</translation>
    </message>
</context>
<context>
    <name>OrientationControlWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Orientation  Control</source>
        <translation>向きの調整</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>ParametersView</name>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>PdfProjectManager</name>
    <message>
        <source>PDF file</source>
        <translation>PDF ファイル</translation>
    </message>
    <message>
        <source>Project Settings Report</source>
        <translation>プロジェクト設定レポート</translation>
    </message>
    <message>
        <source>Parameter settings</source>
        <translation>パラメータ設定</translation>
    </message>
    <message>
        <source>Parameter name</source>
        <translation>パラメータ名</translation>
    </message>
    <message>
        <source>Parameter value</source>
        <translation>設定値</translation>
    </message>
    <message>
        <source>Area input mapping settings</source>
        <translation>エリア入力マッピング設定</translation>
    </message>
    <message>
        <source>Input number</source>
        <translation>入力番号</translation>
    </message>
    <message>
        <source>Area number</source>
        <translation>エリア番号</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>入力 %1</translation>
    </message>
    <message>
        <source>Area %1</source>
        <translation>エリア %1</translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation>エリア設定</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>パラメータ</translation>
    </message>
    <message>
        <source>Memo</source>
        <translation>メモ</translation>
    </message>
</context>
<context>
    <name>PercentTeachingMethod</name>
    <message>
        <source>Percent Offset</source>
        <translation>割合オフセット</translation>
    </message>
    <message>
        <source>[%]</source>
        <translation>[%]</translation>
    </message>
</context>
<context>
    <name>PlotAreaForm</name>
    <message>
        <source>Plot Area</source>
        <translation>表示エリア</translation>
    </message>
    <message>
        <source>Canvas rotation</source>
        <translation>キャンバスの回転</translation>
    </message>
    <message>
        <source>°</source>
        <translation>°</translation>
    </message>
    <message>
        <source>Canvas flip</source>
        <translation>キャンバスの反転</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom fit</source>
        <translation>全体表示</translation>
    </message>
    <message>
        <source>Screen capture</source>
        <translation>画面キャプチャ</translation>
    </message>
    <message>
        <source>Canvas Settings</source>
        <translation>キャンバス設定</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Set the line</source>
        <translation>線を引く</translation>
    </message>
    <message>
        <source>Set the rectangle</source>
        <translation>四角形を描く</translation>
    </message>
    <message>
        <source>Delete the line</source>
        <translation>線を削除</translation>
    </message>
    <message>
        <source>Delete the rectangle</source>
        <translation>四角形を削除</translation>
    </message>
    <message>
        <source>Ruler</source>
        <translation>定規</translation>
    </message>
    <message>
        <source>Delete the ruler</source>
        <translation>定規を削除</translation>
    </message>
    <message>
        <source>Plot</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Start update</source>
        <translation>更新を開始</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Save Sensor Data</source>
        <translation>センサデータの保存</translation>
    </message>
    <message>
        <source>Image file (*.png)</source>
        <translation>画像ファイル (*.png)</translation>
    </message>
    <message>
        <source>The screenshot could not be saved as &quot;%1&quot;.</source>
        <translation>スクリーンショットを「%1」として保存できませんでした。</translation>
    </message>
</context>
<context>
    <name>ProjectManager</name>
    <message>
        <source>It is not a file but a named pipe, a device or a socket: it was not read.</source>
        <translation>ファイルではなく、名前付きパイプ、デバイスまたはソケットです。読み込んでいません。</translation>
    </message>
    <message>
        <source>It is larger than any project can be (%1 MiB at most): it was not read.</source>
        <translation>プロジェクトの上限 (最大 %1 MiB) を超える大きさのため、読み込んでいません。</translation>
    </message>
    <message>
        <source>It is a folder, not a file: it was not read.</source>
        <translation>ファイルではなくフォルダーのため、読み込んでいません。</translation>
    </message>
    <message>
        <source>It could not be read: %1</source>
        <translation>読み込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>QZelConnection</name>
    <message>
        <source>Not connected</source>
        <translation>未接続</translation>
    </message>
</context>
<context>
    <name>RefusedReply</name>
    <message>
        <source>The report may not load %1</source>
        <translation>レポートは %1 を読み込めません</translation>
    </message>
</context>
<context>
    <name>RegionActionMenu</name>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy the current Region</source>
        <translation>現在のリージョンをコピー</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Cut the current Region</source>
        <translation>現在のリージョンを切り取り</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Paste into the current Region</source>
        <translation>現在のリージョンに貼り付け</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete the current Region</source>
        <translation>現在のリージョンを削除</translation>
    </message>
    <message>
        <source>Flip Horizontally</source>
        <translation>左右反転</translation>
    </message>
    <message>
        <source>Flip Horizontally the current Region</source>
        <translation>現在のリージョンを左右反転</translation>
    </message>
    <message>
        <source>Flip Vertically</source>
        <translation>上下反転</translation>
    </message>
    <message>
        <source>Flip Vertically the current Region</source>
        <translation>現在のリージョンを上下反転</translation>
    </message>
</context>
<context>
    <name>RegionCenterControl</name>
    <message>
        <source>Region center</source>
        <translation>リージョン中心</translation>
    </message>
</context>
<context>
    <name>RegionObject</name>
    <message>
        <source>Region %1</source>
        <translation>リージョン %1</translation>
    </message>
    <message>
        <source>Out %1</source>
        <translation>出力 %1</translation>
    </message>
</context>
<context>
    <name>RegionTypeSelector</name>
    <message>
        <source>Independent</source>
        <translation>独立</translation>
    </message>
    <message>
        <source>Polygon</source>
        <translation>多角形</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>円弧</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Dependent</source>
        <translation>従属</translation>
    </message>
    <message>
        <source>Straight</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Fan</source>
        <translation>扇形</translation>
    </message>
    <message>
        <source>Ratio</source>
        <translation>比率</translation>
    </message>
    <message>
        <source>Exclusion</source>
        <translation>除外</translation>
    </message>
</context>
<context>
    <name>RegionView</name>
    <message>
        <source>Region Settings</source>
        <translation>リージョンの設定</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>座標</translation>
    </message>
    <message>
        <source>Controls XY</source>
        <translation>XY座標</translation>
    </message>
    <message>
        <source>Controls Polar</source>
        <translation>極座標</translation>
    </message>
    <message>
        <source>Sections</source>
        <translation>セクション</translation>
    </message>
    <message>
        <source>Teaching</source>
        <translation>ティーチング</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>The polygon type reached its maximum points count of &quot;%1&quot;. Over this count, the polygon shape won&apos;t be recovered once read from sensor.</source>
        <translation>多角形の点数が上限の「%1」に達しました。これを超えると、センサから読み込んだときに多角形の形状は復元されません。</translation>
    </message>
</context>
<context>
    <name>SensorAreaManager</name>
    <message>
        <source>Sensor Area Manager</source>
        <translation>センサエリアマネージャ</translation>
    </message>
    <message>
        <source>Area %1 contains unsupported parameter settings.</source>
        <translation>エリア %1 に未対応のパラメータ設定が含まれています。</translation>
    </message>
    <message>
        <source>Unsupported parameters would revert to its default.</source>
        <translation>未対応のパラメータは初期値に戻ります。</translation>
    </message>
    <message>
        <source>All areas writing had errors.</source>
        <translation>全エリアの書き込みでエラーが発生しました。</translation>
    </message>
    <message>
        <source>Area writing had errors.</source>
        <translation>エリアの書き込みでエラーが発生しました。</translation>
    </message>
    <message>
        <source>Area %1</source>
        <translation>エリア %1</translation>
    </message>
    <message>
        <source>Area reading had errors.</source>
        <translation>エリアの読み込みでエラーが発生しました。</translation>
    </message>
    <message>
        <source>Please configure the following areas again:</source>
        <translation>次のエリアを設定し直してください:</translation>
    </message>
    <message>
        <source>Reading areas from sensor...</source>
        <translation>センサからエリアを読み込んでいます...</translation>
    </message>
    <message>
        <source>Reading from sensor...</source>
        <translation>センサから読み込んでいます...</translation>
    </message>
    <message>
        <source>Please configure the following area again:</source>
        <translation>次のエリアを設定し直してください:</translation>
    </message>
    <message>
        <source>Writing to sensor...</source>
        <translation>センサへ書き込んでいます...</translation>
    </message>
    <message>
        <source>The current project is in sync with the sensor.</source>
        <translation>現在のプロジェクトはセンサと同じ内容です。</translation>
    </message>
    <message>
        <source>Do you want to write area anyway?</source>
        <translation>それでもエリアを書き込みますか？</translation>
    </message>
    <message>
        <source>Writing the areas</source>
        <translation>エリアの書き込み</translation>
    </message>
    <message>
        <source>The sensor took %1, but its verdict on the commit did not come: whether it keeps them is not known.</source>
        <translation>センサは %1 を受け取りましたが、確定の結果が届きませんでした。保持されているかどうかは分かりません。</translation>
    </message>
    <message>
        <source>Areas %1 to %2</source>
        <translation>エリア %1～%2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>Reading the areas</source>
        <translation>エリアの読み込み</translation>
    </message>
    <message>
        <source>Read from the sensor: %1.</source>
        <translation>センサから読み込んだもの: %1。</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>読み込めなかったもの: %1。</translation>
    </message>
    <message>
        <source>Area %1 (%2)</source>
        <translation>エリア %1 (%2)</translation>
    </message>
    <message>
        <source>Taken by the sensor: %1.</source>
        <translation>センサが受け取ったもの: %1。</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>書き込まれなかったもの: %1。</translation>
    </message>
    <message>
        <source>Not confirmed: %1.</source>
        <translation>確認されなかったもの: %1。</translation>
    </message>
    <message>
        <source>Area %1 was written only in part: write it again.</source>
        <translation>エリア %1 は一部しか書き込まれていません。もう一度書き込んでください。</translation>
    </message>
    <message>
        <source>Area %1 may have been written in part: write it again.</source>
        <translation>エリア %1 は一部が書き込まれた可能性があります。もう一度書き込んでください。</translation>
    </message>
    <message>
        <source>The sensor confirmed them with the commit.</source>
        <translation>センサはこれらを確定しました。</translation>
    </message>
    <message>
        <source>The sensor did not confirm the commit: write them again.</source>
        <translation>センサは確定しませんでした。もう一度書き込んでください。</translation>
    </message>
    <message>
        <source>The window and the project keep them as they are; they are not counted as changes for the sensor.</source>
        <translation>ウィンドウとプロジェクトには、これらのエリアをそのまま残します。センサへの変更としては数えません。</translation>
    </message>
    <message>
        <source>What the sensor holds of %1 is not known: the project may differ from it.</source>
        <translation>センサが保持している%1の内容は不明です。プロジェクトと異なる可能性があります。</translation>
    </message>
    <message>
        <source>The window keeps its areas as they were.</source>
        <translation>ウィンドウのエリアは読み込み前のままです。</translation>
    </message>
    <message>
        <source>No commit was sent: the sensor does not use the areas without one. They stay marked as changed, to be written again.</source>
        <translation>確定は送信されていません。センサは確定なしではこれらのエリアを使いません。エリアは変更ありのままで、もう一度書き込む必要があります。</translation>
    </message>
    <message>
        <source>%1-%2</source>
        <translation>%1～%2</translation>
    </message>
    <message>
        <source>Areas %1</source>
        <translation>エリア %1</translation>
    </message>
    <message>
        <source>%1 (laser off)</source>
        <translation>%1 (レーザーOFF)</translation>
    </message>
    <message>
        <source>%1 (output demo)</source>
        <translation>%1 (出力デモ)</translation>
    </message>
    <message>
        <source>The sensor does not take these areas; they were not written: %1.</source>
        <translation>センサはこれらのエリアを受け付けないため、書き込みませんでした: %1。</translation>
    </message>
    <message>
        <source>The sensor took %1, but its verdict on the commit did not come: whether it keeps it is not known.</source>
        <translation>センサは %1 を受け取りましたが、確定の結果が届きませんでした。保持されているかどうかは分かりません。</translation>
    </message>
    <message>
        <source>No area was to be written.</source>
        <translation>書き込むエリアはありませんでした。</translation>
    </message>
</context>
<context>
    <name>SensorInformation</name>
    <message>
        <source>Sensor Information</source>
        <translation>センサ情報</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>製品名</translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation>取得できません</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>ファームウェアバージョン</translation>
    </message>
    <message>
        <source>Sensor Status</source>
        <translation>センサ状態</translation>
    </message>
    <message>
        <source>SD Card Status</source>
        <translation>SDカード状態</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Sensor Connection</source>
        <translation>センサ接続</translation>
    </message>
    <message>
        <source>Sensor not connected.</source>
        <translation>センサが接続されていません。</translation>
    </message>
    <message>
        <source>Reading the sensor information</source>
        <translation>センサ情報の読み込み</translation>
    </message>
</context>
<context>
    <name>SensorProfileModel</name>
    <message>
        <source>Available</source>
        <translation>使用可</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>インポート</translation>
    </message>
    <message>
        <source>Order</source>
        <translation>順序</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>製品</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Min Ver</source>
        <translation>最小Ver</translation>
    </message>
    <message>
        <source>Supported</source>
        <translation>対応</translation>
    </message>
</context>
<context>
    <name>SensorWords</name>
    <message>
        <source>WARN</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>FAULT</source>
        <translation>故障</translation>
    </message>
    <message>
        <source>DIRT</source>
        <translation>汚れ</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>正常</translation>
    </message>
</context>
<context>
    <name>SequenceProgress</name>
    <message>
        <source>%1...</source>
        <translation>%1中...</translation>
    </message>
    <message>
        <source>Waiting for the sensor&apos;s answer...</source>
        <translation>センサの応答を待っています...</translation>
    </message>
</context>
<context>
    <name>SerialConnectionWidget</name>
    <message>
        <source>-- press rescan --</source>
        <translation>-- 再検索 --</translation>
    </message>
</context>
<context>
    <name>SerialConnectionWidgetForm</name>
    <message>
        <source>Serial Connection</source>
        <translation>シリアル接続</translation>
    </message>
    <message>
        <source>Rescan</source>
        <translation>再検索</translation>
    </message>
    <message>
        <source>Connect device</source>
        <translation>センサに接続</translation>
    </message>
    <message>
        <source>Disconnect device</source>
        <translation>センサから切断</translation>
    </message>
</context>
<context>
    <name>SettingField</name>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期値</translation>
    </message>
    <message>
        <source>The sensor did not give this setting: it is not written.</source>
        <translation>センサからこの設定を読み込めませんでした。この設定は書き込まれません。</translation>
    </message>
    <message>
        <source>The sensor holds %1, beyond what this editor offers: it is kept as read and not written back.</source>
        <translation>センサの値 %1 はこの入力欄の範囲外です。読み込んだ値のまま保持し、書き込みません。</translation>
    </message>
    <message>
        <source>The sensor holds %1.</source>
        <translation>センサの値は %1 です。</translation>
    </message>
    <message>
        <source>%1 lies beyond what this editor offers: it is kept as it is until you choose another value.</source>
        <translation>%1 はこの入力欄の範囲外です。別の値を選ぶまでこの値のまま保持します。</translation>
    </message>
</context>
<context>
    <name>SettingsContainerWidget</name>
    <message>
        <source>Invalid setting block found. name property missing.</source>
        <translation>不正な設定ブロックがあります。name プロパティがありません。</translation>
    </message>
    <message>
        <source>Invalid setting block name[&quot;%1&quot;]. widget_type property missing.</source>
        <translation>設定ブロック name[&quot;%1&quot;] が不正です。widget_type プロパティがありません。</translation>
    </message>
    <message>
        <source>Unsupported widget_type[&quot;%1&quot;] for setting[&quot;%2&quot;]</source>
        <translation>設定[&quot;%2&quot;] の widget_type[&quot;%1&quot;] には対応していません</translation>
    </message>
    <message>
        <source>No title</source>
        <translation>タイトルなし</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Sensor settings</source>
        <translation>センサ設定</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>初期値</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Sensor Settings</source>
        <translation>センサ設定</translation>
    </message>
    <message>
        <source>Source or Parameter field is not present in a dependency block</source>
        <translation>依存関係ブロックに Source または Parameter の項目がありません</translation>
    </message>
    <message>
        <source>Sensor not connected</source>
        <translation>センサが接続されていません</translation>
    </message>
    <message>
        <source>User setting could not be read.</source>
        <translation>ユーザー設定を読み込めませんでした。</translation>
    </message>
    <message>
        <source>The settings have been modified.</source>
        <translation>設定が変更されています。</translation>
    </message>
    <message>
        <source>Do you want to discard your changes?</source>
        <translation>変更を破棄しますか？</translation>
    </message>
    <message>
        <source>Your current project has changes.</source>
        <translation>現在のプロジェクトに変更があります。</translation>
    </message>
    <message>
        <source>Do you want to load all settings from the sensor anyway?</source>
        <translation>それでもセンサからすべての設定を読み込みますか？</translation>
    </message>
    <message>
        <source>Writing sensor settings...</source>
        <translation>センサ設定を書き込んでいます...</translation>
    </message>
    <message>
        <source>Error while writing user&apos;s parameters: %1.</source>
        <translation>ユーザーパラメータの書き込み中にエラーが発生しました: %1。</translation>
    </message>
    <message>
        <source>The sensor is in simulation mode.</source>
        <translation>センサはシミュレーションモードです。</translation>
    </message>
    <message>
        <source>Do you want to stop the simulation mode and write the sensor settings?</source>
        <translation>シミュレーションモードを終了してセンサ設定を書き込みますか？</translation>
    </message>
    <message>
        <source>User setting could not be written.</source>
        <translation>ユーザー設定を書き込めませんでした。</translation>
    </message>
    <message>
        <source>Some user setting could not be written.</source>
        <translation>一部のユーザー設定を書き込めませんでした。</translation>
    </message>
    <message>
        <source>No settings have been modified.</source>
        <translation>変更された設定はありません。</translation>
    </message>
    <message>
        <source>Do you want to write settings anyway?</source>
        <translation>それでも設定を書き込みますか？</translation>
    </message>
    <message>
        <source>The user&apos;s parameters are saved successfully.</source>
        <translation>ユーザーパラメータを保存しました。</translation>
    </message>
    <message>
        <source>Sensor setting could not be read: %1.</source>
        <translation>センサ設定を読み込めませんでした: %1。</translation>
    </message>
    <message>
        <source>Reading the sensor settings</source>
        <translation>センサ設定の読み込み</translation>
    </message>
    <message>
        <source>Writing the sensor settings</source>
        <translation>センサ設定の書き込み</translation>
    </message>
    <message>
        <source>Taken by the sensor: %1.</source>
        <translation>センサが受け取ったもの: %1。</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>書き込まれなかったもの: %1。</translation>
    </message>
    <message>
        <source>Read from the sensor: %1.</source>
        <translation>センサから読み込んだもの: %1。</translation>
    </message>
    <message>
        <source>Not read: %1.</source>
        <translation>読み込めなかったもの: %1。</translation>
    </message>
</context>
<context>
    <name>SimulationDialog</name>
    <message>
        <source>I/O Simulation</source>
        <translation>I/Oシミュレーション</translation>
    </message>
    <message>
        <source>Input/Output Simulation</source>
        <translation>入出力シミュレーション</translation>
    </message>
    <message>
        <source>Input Simulation</source>
        <translation>入力シミュレーション</translation>
    </message>
    <message>
        <source>Output Simulation</source>
        <translation>出力シミュレーション</translation>
    </message>
    <message>
        <source>Fault Simulation</source>
        <translation>故障シミュレーション</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>The application could not set the simulation mode.</source>
        <translation>シミュレーションモードを設定できませんでした。</translation>
    </message>
    <message>
        <source>The simulation mode is being set.</source>
        <translation>シミュレーションモードを設定しています。</translation>
    </message>
    <message>
        <source>Setting the simulation</source>
        <translation>シミュレーションの設定</translation>
    </message>
    <message>
        <source>Ending the simulation</source>
        <translation>シミュレーションの終了</translation>
    </message>
    <message>
        <source>The sensor was not sent the command: it simulates as before.</source>
        <translation>センサにはコマンドを送っていません。シミュレーションは以前のままです。</translation>
    </message>
    <message>
        <source>The sensor did not confirm the command.</source>
        <translation>センサはコマンドを確認しませんでした。</translation>
    </message>
    <message>
        <source>Whether the sensor took the command is not known: the simulation is ended once the sensor is connected again.</source>
        <translation>センサがコマンドを受け取ったかどうかはわかりません。センサに再び接続した時点でシミュレーションを終了します。</translation>
    </message>
    <message>
        <source>The sensor had already taken the command.</source>
        <translation>センサはすでにコマンドを受け取っていました。</translation>
    </message>
</context>
<context>
    <name>SlaveTableModel</name>
    <message>
        <source>Erase</source>
        <translation>消去</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>StepTeachingMethod</name>
    <message>
        <source>Fixed Offset</source>
        <translation>固定オフセット</translation>
    </message>
    <message>
        <source>[mm]</source>
        <translation>[mm]</translation>
    </message>
</context>
<context>
    <name>TableAreaForm</name>
    <message>
        <source>Data Table</source>
        <translation>データテーブル</translation>
    </message>
    <message>
        <source>Timestamp:</source>
        <translation>タイムスタンプ:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save as CSV file</source>
        <translation>CSVファイルとして保存</translation>
    </message>
    <message>
        <source>Output file could not be created.</source>
        <translation>出力ファイルを作成できませんでした。</translation>
    </message>
    <message>
        <source>Sensor data were saved successfully.</source>
        <translation>センサデータを保存しました。</translation>
    </message>
    <message>
        <source>Start update</source>
        <translation>更新を開始</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
</context>
<context>
    <name>TableModel</name>
    <message>
        <source>Step</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>Range[mm]</source>
        <translation>距離[mm]</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>受光レベル</translation>
    </message>
</context>
<context>
    <name>TeachingPointsModel</name>
    <message>
        <source>X [mm]</source>
        <translation>X [mm]</translation>
    </message>
    <message>
        <source>Y [mm]</source>
        <translation>Y [mm]</translation>
    </message>
</context>
<context>
    <name>TextBoxManager</name>
    <message>
        <source>This text is longer than the %1 characters the setting takes: it is shown as read and not written back.</source>
        <translation>このテキストは設定できる %1 文字を超えています。読み込んだまま表示し、書き込みません。</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>Not taken: %1. This setting takes only the letters A to Z and a to z and the digits 0 to 9.</source>
        <translation>%1 は入力できません。この設定に入力できるのは英字 A～Z、a～z と数字 0～9 だけです。</translation>
    </message>
</context>
<context>
    <name>TimeSyncDialog</name>
    <message>
        <source>Time Synchronization</source>
        <translation>時刻同期</translation>
    </message>
    <message>
        <source>Synchronization</source>
        <translation>同期</translation>
    </message>
    <message>
        <source>Time lag:</source>
        <translation>時刻のずれ:</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>データなし</translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation>同期</translation>
    </message>
    <message>
        <source>Sensor date &amp;&amp; time</source>
        <translation>センサの日付と時刻</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>The settings have been modified.</source>
        <translation>設定が変更されています。</translation>
    </message>
    <message>
        <source>Do you want to discard your changes?</source>
        <translation>変更を破棄しますか？</translation>
    </message>
    <message>
        <source>Sensor not connected</source>
        <translation>センサが接続されていません</translation>
    </message>
    <message>
        <source>User setting could not be read.</source>
        <translation>ユーザー設定を読み込めませんでした。</translation>
    </message>
    <message>
        <source>User setting could not be written.</source>
        <translation>ユーザー設定を書き込めませんでした。</translation>
    </message>
    <message>
        <source>The sensor&apos;s system time could not be updated.</source>
        <translation>センサのシステム時刻を更新できませんでした。</translation>
    </message>
    <message>
        <source>The sensor&apos;s system time successfully updated.</source>
        <translation>センサのシステム時刻を更新しました。</translation>
    </message>
    <message>
        <source>Errors while updating the sensor&apos;s system time.</source>
        <translation>センサのシステム時刻の更新中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Setting the sensor&apos;s clock</source>
        <translation>センサ時計の設定</translation>
    </message>
    <message>
        <source>The sensor&apos;s clock was not set.</source>
        <translation>センサの時計は設定されていません。</translation>
    </message>
    <message>
        <source>Whether the sensor&apos;s clock was set could not be confirmed.</source>
        <translation>センサの時計が設定されたかどうかは確認できませんでした。</translation>
    </message>
    <message>
        <source>Reading the sensor&apos;s clock</source>
        <translation>センサ時計の読み込み</translation>
    </message>
    <message>
        <source>The sensor&apos;s clock was set.</source>
        <translation>センサの時計を設定しました。</translation>
    </message>
    <message>
        <source>The sensor has its protection back.</source>
        <translation>センサの保護は元に戻りました。</translation>
    </message>
</context>
<context>
    <name>VariableAreaWidget</name>
    <message>
        <source>VariableAreaWidget</source>
        <translation>可変エリア</translation>
    </message>
    <message>
        <source>VariableArea</source>
        <translation>可変エリア</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>ステップ</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>距離</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>受光強度</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
</context>
<context>
    <name>ViewLayerTableModel</name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>Area Set</source>
        <translation>セット</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
</context>
<context>
    <name>ViewLayerWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>View Layer</source>
        <translation>表示レイヤー</translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Welcome to Skarnel</source>
        <translation>Skarnel へようこそ</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>新規作成</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Open Project file</source>
        <translation>プロジェクトファイルを開く</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>シリアル</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>イーサネット</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
</context>
<context>
    <name>XmlFileHandler</name>
    <message>
        <source>Elements are nested deeper than %1 levels</source>
        <translation>要素の入れ子が %1 階層より深くなっています</translation>
    </message>
    <message>
        <source>The field %1 holds a line break or a separator</source>
        <translation>項目 %1 に改行または区切り文字が含まれています</translation>
    </message>
    <message>
        <source>A key or value holds a line break</source>
        <translation>キーまたは値に改行が含まれています</translation>
    </message>
</context>
<context>
    <name>XmlProjectManager</name>
    <message>
        <source>XML File</source>
        <translation>XMLファイル</translation>
    </message>
    <message>
        <source>Its XML could not be read as a project: %1</source>
        <translation>XML をプロジェクトとして読み込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>XmlProjectNotice</name>
    <message>
        <source>%1 in areas %2</source>
        <translation>%1 (エリア %2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>An XML file does not hold the areas&apos; own parameters (%1): this file leaves them out, and an import of it leaves the areas&apos; parameters as they are.</source>
        <translation>XML ファイルにはエリアのパラメータ (%1) が含まれません。このファイルにはこれらが保存されず、このファイルをインポートしてもエリアのパラメータは変わりません。</translation>
    </message>
    <message>
        <source>An XML file does not hold the area input map: this file leaves it out, and an import of it leaves the map as it is.</source>
        <translation>XML ファイルにはエリア入力マップが含まれません。このファイルには保存されず、このファイルをインポートしてもマップは変わりません。</translation>
    </message>
    <message>
        <source>The file carried none of the areas&apos; own parameters: the areas keep those they held before the import.</source>
        <translation>このファイルにはエリアのパラメータが含まれていません。各エリアはインポート前のパラメータのままです。</translation>
    </message>
    <message>
        <source>The file carried no area input map: the map stays as it was.</source>
        <translation>このファイルにはエリア入力マップが含まれていません。マップは変更されていません。</translation>
    </message>
    <message>
        <source>The file carried no sensor settings: the settings stay as they were.</source>
        <translation>このファイルにはセンサ設定が含まれていません。センサ設定は変更されていません。</translation>
    </message>
    <message>
        <source>The file carried no sensor settings: the changes to them were discarded, as agreed.</source>
        <translation>このファイルにはセンサ設定が含まれていません。同意のとおり、センサ設定の変更は破棄されました。</translation>
    </message>
    <message>
        <source>The file carried no area input map: the changes to it were discarded, as agreed.</source>
        <translation>このファイルにはエリア入力マップが含まれていません。同意のとおり、エリア入力マップの変更は破棄されました。</translation>
    </message>
</context>
<context>
    <name>XmlSaxReader</name>
    <message>
        <source>Entity declarations are not accepted</source>
        <translation>実体宣言は受け付けません</translation>
    </message>
    <message>
        <source>%1 (line %2, column %3)</source>
        <translation>%1 (%2 行目、%3 列目)</translation>
    </message>
    <message>
        <source>The XML document ends before it is complete</source>
        <translation>XML 文書が完結する前に終わっています</translation>
    </message>
    <message>
        <source>The XML document is not well formed</source>
        <translation>XML 文書の形式が正しくありません</translation>
    </message>
</context>
<context>
    <name>ZarProjectManager</name>
    <message>
        <source>Dov Configurator Areas File</source>
        <translation>Dov Configurator エリアファイル</translation>
    </message>
</context>
</TS>
