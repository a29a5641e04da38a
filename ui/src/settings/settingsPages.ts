// The settings window's pages, in sidebar order; the first is shown when the window opens.
import { CircleHelp, Keyboard, Palette, Settings, type LucideIcon } from 'lucide-react';

export type SettingsPageId = 'general' | 'appearance' | 'shortcuts' | 'support';

export interface SettingsPage {
  id: SettingsPageId;
  name: string;
  icon: LucideIcon;
  description: string;
}

export const settingsPages: readonly SettingsPage[] = [
  { id: 'general', name: 'General', icon: Settings, description: 'Configure app behavior and file associations.' },
  { id: 'appearance', name: 'Appearance', icon: Palette, description: 'Customize how the player looks.' },
  { id: 'shortcuts', name: 'Shortcuts', icon: Keyboard, description: 'Manage keyboard shortcuts and hotkeys.' },
  { id: 'support', name: 'Support', icon: CircleHelp, description: 'Get help, send feedback, or rate the app.' },
];
