// The names of the command and option keys on this host, for showing combos.
import { useEffect, useState } from 'react';
import { commandKeyLabel, optionKeyLabel } from '../platform/platform';

export function usePlatformKeyLabels() {
  const [labels, setLabels] = useState({ command: 'Cmd', option: 'Opt' });
  useEffect(() => {
    let live = true;
    void Promise.all([commandKeyLabel(), optionKeyLabel()]).then(
      ([command, option]) => live && setLabels({ command, option }),
    );
    return () => void (live = false);
  }, []);
  return labels;
}
