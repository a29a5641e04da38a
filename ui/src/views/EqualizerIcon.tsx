// Three vertical sliders with round knobs: the equaliser's own symbol.
export function EqualizerIcon({ size = 18 }: { size?: number }) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      aria-hidden
    >
      <line x1={4} y1={3} x2={4} y2={21} />
      <line x1={12} y1={3} x2={12} y2={21} />
      <line x1={20} y1={3} x2={20} y2={21} />
      <circle cx={4} cy={12} r={2} fill="currentColor" />
      <circle cx={12} cy={8} r={2} fill="currentColor" />
      <circle cx={20} cy={13} r={2} fill="currentColor" />
    </svg>
  );
}
