// The Support page: the feedback mail, the store's review page and the about block.
import { useEffect, useState } from 'react';
import { ExternalLink, Mail, MessageSquare, Star } from 'lucide-react';
import { FAILED, app, logged, opener } from '../bridge';
import { getPlatform } from '../platform/platform';
import { getAppVersionInfo } from './versionInfo';
import { copyText, feedbackMailLink, reviewStore, SUPPORT_ADDRESS } from './supportLinks';
import { useInterfaceStore } from '../app/interfaceStore';
import { SettingsSection } from './SettingsSection';

interface Meta {
  version: string;
  build: string;
  appName: string;
  platform: string;
}

const toast = (message: string) => useInterfaceStore.getState().showToast(message);

async function sendFeedback({ appName, version, build, platform }: Meta) {
  const link = feedbackMailLink(appName, version, build, platform);
  if ((await logged('Failed to open email via openUrl:', opener.openUrl(link))) !== FAILED) {
    toast('Opening default mail client...');
  } else {
    const anchor = document.createElement('a');
    anchor.href = link;
    anchor.click();
    toast('Trying to open mail client...');
  }
}

async function copyAddress() {
  if ((await logged('Failed to copy the support address:', copyText(SUPPORT_ADDRESS))) !== FAILED)
    toast('Email address copied to clipboard');
}

function openReview(url: string) {
  void logged('Failed to open the review page:', opener.openUrl(url));
}

const CARD = 'group flex w-full items-center gap-4 rounded-2xl border p-4 text-left transition-colors';

export function SupportSettingsPage() {
  const [meta, setMeta] = useState<Meta>({ version: '', build: '', appName: 'Calyphon', platform: 'macos' });

  useEffect(() => {
    let live = true;
    void logged('Failed to fetch app metadata:', Promise.all([getAppVersionInfo(), app.name(), getPlatform()])).then(
      (answer) => {
        if (answer === FAILED || !live) return;
        const [info, appName, platform] = answer;
        setMeta({ version: info.version, build: info.build, appName, platform });
      },
    );
    return () => void (live = false);
  }, []);

  const store = reviewStore(meta.platform);

  return (
    <div className="flex flex-col gap-8">
      <section>
        <SettingsSection icon={MessageSquare} title="Get in Touch" />
        <div className="grid grid-cols-1 gap-3">
          <button
            type="button"
            onClick={() => void sendFeedback(meta)}
            className={`${CARD} border-primary/10 bg-primary/5 hover:bg-primary/10`}
          >
            <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-primary/10 text-primary">
              <Mail size={20} aria-hidden />
            </span>
            <span className="flex-1">
              <span className="block text-sm font-bold">Send Feedback</span>
              <span className="block text-[11px] text-foreground/50">
                Report bugs or suggest new features via email.
              </span>
            </span>
            <ExternalLink size={16} aria-hidden className="text-foreground/30 group-hover:text-primary" />
          </button>
          <div className="-mt-1 flex justify-end">
            <button
              type="button"
              onClick={() => void copyAddress()}
              className="text-[10px] font-bold text-foreground/30 transition-colors hover:text-primary"
            >
              Copy: {SUPPORT_ADDRESS}
            </button>
          </div>
          <button
            type="button"
            onClick={() => openReview(store.url)}
            className={`${CARD} border-foreground/5 bg-card/20 hover:bg-card/40`}
          >
            <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-[#f59e0b]/10 text-[#f59e0b]">
              <Star size={20} aria-hidden />
            </span>
            <span className="flex-1">
              <span className="block text-sm font-bold">Rate on {store.name}</span>
              <span className="block text-[11px] text-foreground/50">Support development by leaving a review.</span>
            </span>
            <ExternalLink size={16} aria-hidden className="text-foreground/30 group-hover:text-foreground/60" />
          </button>
        </div>
      </section>

      <section className="group relative mt-4 flex flex-col items-center gap-4 overflow-hidden rounded-[40px] border border-foreground/5 bg-gradient-to-b from-card/40 to-card/10 p-8 text-center">
        <div className="pointer-events-none absolute inset-0 bg-primary/5 opacity-0 transition-opacity duration-700 group-hover:opacity-100" />
        <div className="relative h-20 w-20 transition-transform duration-500 group-hover:scale-105">
          <img
            src="/logo.png"
            alt="Calyphon Logo"
            className="h-full w-full rounded-3xl border border-foreground/10 object-cover shadow-2xl shadow-primary/30"
          />
          <span className="absolute -right-1.5 -bottom-1.5 flex h-6 w-6 animate-pulse items-center justify-center rounded-full bg-primary ring-4 ring-background">
            <span className="h-1.5 w-1.5 rounded-full bg-background" />
          </span>
        </div>
        <div className="relative">
          <div className="text-xs font-bold tracking-[0.3em] text-foreground/60 uppercase">{meta.appName}</div>
          <div className="mt-1 text-[11px] text-foreground/30">
            Version {meta.version} ({meta.build})
          </div>
        </div>
      </section>
    </div>
  );
}
