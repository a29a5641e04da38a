// The settings window: its title bar, the page list with the version footer, and the chosen page.
import { useEffect, useLayoutEffect, useRef, useState, type ReactNode } from 'react';
import { FAILED, logged } from '../bridge';
import { getPlatform } from '../platform/platform';
import { settingsPages, type SettingsPageId } from './settingsPages';
import { getAppVersionInfo, UNKNOWN_VERSION, type VersionInfo } from './versionInfo';
import { AppearanceSettingsPage } from './AppearanceSettingsPage';
import { GeneralSettingsPage } from './GeneralSettingsPage';
import { ShortcutsSettingsPage } from './ShortcutsSettingsPage';
import { SupportSettingsPage } from './SupportSettingsPage';
import { dragOwnWindow } from '../window/dragOwnWindow';
import { titleStripInset } from '../window/titleStrip';
import { BlurBeneath } from '../widgets/BlurBeneath';
import { Toast, useToastBackdrop } from '../widgets/Toast';

const PAGE_CONTENT: Partial<Record<SettingsPageId, () => ReactNode>> = {
  general: () => <GeneralSettingsPage />,
  appearance: () => <AppearanceSettingsPage />,
  shortcuts: () => <ShortcutsSettingsPage />,
  support: () => <SupportSettingsPage />,
};

function Sidebar({
  active,
  onSelect,
  info,
}: {
  active: SettingsPageId;
  onSelect: (id: SettingsPageId) => void;
  info: VersionInfo;
}) {
  return (
    <nav className="flex w-56 shrink-0 flex-col border-r border-border bg-card/30 px-4 pt-2 pb-4 backdrop-blur-md">
      <ul className="flex flex-col gap-1">
        {settingsPages.map(({ id, name, icon: Icon }) => {
          const isActive = id === active;
          return (
            <li key={id}>
              <button
                type="button"
                aria-current={isActive ? 'page' : undefined}
                onClick={() => onSelect(id)}
                className={`flex w-full items-center gap-3 rounded-xl px-3 py-2.5 text-sm font-medium transition-colors ${
                  isActive
                    ? 'bg-accent text-accent-foreground shadow-sm'
                    : 'text-foreground/60 hover:bg-foreground/5 hover:text-foreground'
                }`}
              >
                <Icon size={18} aria-hidden className={isActive ? '' : 'opacity-70'} />
                {name}
                {isActive && <span className="ml-auto h-1.5 w-1.5 rounded-full bg-primary" />}
              </button>
            </li>
          );
        })}
      </ul>
      <div className="mt-auto border-t border-foreground/5 px-3 pt-4">
        <div className="text-[10px] font-bold tracking-wider text-foreground/40 uppercase">
          Calyphon v{info.version}
        </div>
        <div className="mt-0.5 text-[9px] text-foreground/20">
          Build: {info.build} ({info.build_date})
        </div>
      </div>
    </nav>
  );
}

export function SettingsWindow() {
  const [active, setActive] = useState<SettingsPageId>('general');
  const [info, setInfo] = useState<VersionInfo>(UNKNOWN_VERSION);
  const [isMac, setMac] = useState(false);

  useEffect(() => {
    let live = true;
    void logged('Failed to get the version info:', getAppVersionInfo()).then(
      (answer) => answer !== FAILED && live && setInfo({ ...UNKNOWN_VERSION, ...answer }),
    );
    getPlatform().then((platform) => live && setMac(platform === 'macos'));
    return () => void (live = false);
  }, []);

  const page = settingsPages.find((p) => p.id === active)!;
  // One scrolling area serves every page: a new page starts at its top, heading in view.
  const area = useRef<HTMLElement>(null);
  const toastBackdrop = useToastBackdrop();
  useLayoutEffect(() => {
    if (area.current) area.current.scrollTop = 0;
  }, [active]);

  return (
    <div className="relative flex h-full w-full flex-col overflow-hidden bg-background text-foreground select-none">
      <BlurBeneath region={toastBackdrop.region} ref={toastBackdrop.content} className="flex min-h-0 flex-1 flex-col">
        <header
          className={`flex h-9 shrink-0 items-center border-b border-border bg-background ${titleStripInset(isMac)}`}
          onMouseDown={dragOwnWindow}
        >
          <span className="text-[10px] font-bold tracking-[0.2em] text-foreground/40 uppercase">Settings</span>
        </header>
        <div className="flex min-h-0 flex-1">
          <Sidebar active={active} onSelect={setActive} info={info} />
          <main ref={area} className="min-w-0 flex-1 overflow-y-auto px-8 pt-6">
            <div className="mx-auto max-w-3xl pb-12">
              <div className="mb-8 border-b border-border pb-6">
                <h1 className="text-2xl font-bold">{page.name}</h1>
                <p className="mt-1 text-sm text-foreground/50">{page.description}</p>
              </div>
              {PAGE_CONTENT[active]?.()}
            </div>
          </main>
        </div>
      </BlurBeneath>
      <Toast className="right-8 bottom-8" beneath={toastBackdrop.toast} />
    </div>
  );
}
