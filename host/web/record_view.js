// The record of games in the page, on request: the summary `twofold --stats` prints of
// the same record the desktop keeps (stats.csv in the page's store). As the desktop's
// summary does, it first puts each deal not judged yet to the solver (here the table of
// first deals first), at most 5 s and 512 MB a deal, and keeps the verdicts in the
// record; the summary shows at once and again after each verdict.
(function () {
  const kSecondsADeal = 5;

  const dialog = document.getElementById('record');
  const summary = document.getElementById('record-summary');
  const state = document.getElementById('record-state');
  const trace = TwofoldPage.trace;
  let judging = false;

  function showSummary() {
    const text = TwofoldPage.record.summary();
    summary.textContent = text === null ? 'The record opens once the game has started.'
      : text === '' ? 'The record of games cannot be read here (the line below the page says why).'
      : text;
  }

  function judgeEveryNewDeal() {
    if (judging) return;
    const deals = TwofoldPage.record.dealsToJudge();
    if (deals.length === 0) return;
    judging = true;
    if (trace) trace.recordJudging = true;
    let left = deals.length;
    const tell = function () {
      state.textContent = left === 0 ? '' : 'Asking the solver about the deals it has not judged: ' +
        left + ' to go, ' + kSecondsADeal + ' s each at most.';
    };
    tell();
    deals.reduce(function (before, deal) {
      return before.then(function () {
        return TwofoldDealQuestion.judge(deal, TwofoldPage.record.startFile(deal.start), kSecondsADeal);
      }).then(function (verdict) {
        if (verdict !== null) TwofoldPage.record.keepVerdict(deal.start, verdict);
        left -= 1;
        tell();
        showSummary();
      });
    }, Promise.resolve()).then(function () {
      judging = false;
      if (trace) trace.recordJudging = false;
    });
  }

  document.getElementById('show-record').addEventListener('click', function () {
    showSummary();
    if (!dialog.open) dialog.showModal();
    judgeEveryNewDeal();
  });
  document.getElementById('record-close').addEventListener('click', function () {
    dialog.close();
  });
  dialog.addEventListener('close', function () {
    document.getElementById('screen').focus({ preventScroll: true });
  });
})();
