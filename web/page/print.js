// Printing: the table of the remembered waves is filled only while it is shown, so it is shown
// for the print and hidden again afterwards (print.css lays out the rest).
export function prepareForPrint() {
  const box = document.getElementById('TeachTableBox');
  const button = document.getElementById('TeachTableButton');
  let shownForPrint = false;
  addEventListener('beforeprint', () => {
    if (!box.hidden) return;
    button.click();
    shownForPrint = true;
  });
  addEventListener('afterprint', () => {
    if (shownForPrint) button.click();
    shownForPrint = false;
  });
}
