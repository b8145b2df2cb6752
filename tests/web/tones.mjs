// What the page's speaker played (the trace's record of the samples the page gave the
// audio graph, and of what the graph rendered): the stretches of square wave between the
// silences, each with its length and its frequency counted from its sign changes.

// Blocks of { frame, frames, samples } laid on one timeline from the first that sounded
// to the end of the last; frames no block covers, and blocks without samples, were
// silent.
export function timelineOf(allChunks) {
  const start = allChunks.findIndex((c) => c.samples.length > 0);
  if (start < 0) return new Float32Array(0);
  const chunks = allChunks.slice(start);
  const first = chunks[0].frame;
  const last = chunks.reduce((end, c) => Math.max(end, c.frame + c.frames), 0);
  const samples = new Float32Array(last - first);
  for (const chunk of chunks) samples.set(chunk.samples, chunk.frame - first);
  return samples;
}

// The share of the sounding frames given to the audio graph (16-bit samples) that it
// played with the same value at the same frame of its clock.
export function heardShare(scheduledBlocks, heardBlocks) {
  const given = new Map();
  for (const block of scheduledBlocks) {
    block.samples.forEach((value, i) => {
      if (value !== 0) given.set(block.frame + i, value);
    });
  }
  let matched = 0;
  for (const block of heardBlocks) {
    block.samples.forEach((value, i) => {
      const wanted = given.get(block.frame + i);
      if (wanted !== undefined && Math.abs(value * 32768 - wanted) < 1e-3) matched += 1;
    });
  }
  return given.size === 0 ? 0 : matched / given.size;
}

// The frequency from the first and the last sign change: the half cycles between them
// are whole, whatever phase the tone began in.
function countedFrequencyHz(tone, sampleRateHz) {
  let first = -1;
  let last = -1;
  let changes = 0;
  for (let i = 1; i < tone.length; ++i) {
    if ((tone[i] > 0) === (tone[i - 1] > 0)) continue;
    if (first < 0) first = i;
    last = i;
    changes += 1;
  }
  if (changes < 2 || last === first) return 0;
  return ((changes - 1) * sampleRateHz) / (2 * (last - first));
}

// Samples of exactly 0 are silence; anything else is part of a tone.
export function findTones(samples, sampleRateHz) {
  const tones = [];
  let i = 0;
  while (i < samples.length) {
    if (samples[i] === 0) {
      i += 1;
      continue;
    }
    const start = i;
    while (i < samples.length && samples[i] !== 0) i += 1;
    const end = i;
    while (i < samples.length && samples[i] === 0) i += 1;
    tones.push({
      startSample: start,
      lengthSamples: end - start,
      frequencyHz: countedFrequencyHz(samples.subarray(start, end), sampleRateHz),
      silenceAfterSamples: i - end,
    });
  }
  return tones;
}

// The note numbers 1 to 84: twelve equal-tempered pitches of the top octave, halved for
// each octave below.
export function noteFrequencyHz(note) {
  const topOctave = [4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902];
  const divisor = 2 ** (6 - Math.floor((note - 1) / 12));
  return Math.floor(topOctave[(note - 1) % 12] / divisor + 0.5);
}

// The note whose pitch lies within a third of a semitone, or 0.
export function noteAt(frequencyHz) {
  for (let note = 1; note <= 84; ++note) {
    if (Math.abs(frequencyHz / noteFrequencyHz(note) - 1) < 0.019) return note;
  }
  return 0;
}
