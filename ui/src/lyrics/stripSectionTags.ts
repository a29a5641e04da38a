// Section markers ("[Chorus]", "[Verse 2: Lead]") label a part of the song; a one-line hint
// shows the words without them.
const SECTION_MARKER = /\[(?:Verse|Chorus|Bridge|Hook|Intro|Outro|Instrumental|Solo|Guitar|Drum|Piano)[^\]\n]*\]/gi;

export function stripSectionTags(line: string): string {
  return line.replace(SECTION_MARKER, '').trim();
}
